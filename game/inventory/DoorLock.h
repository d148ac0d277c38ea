#pragma once
// What the ray asks of whatever locks a door: its lock mode. The hinged door and the drawer
// implement it, as does any lock a door dragged by hand carries; the ray finds it by type on the
// door object, so a door without one is open.
#include "game/inventory/SafeMode.h"

class DoorLock {
public:
    virtual ~DoorLock() = default;
    virtual SafeMode LockMode() const = 0;
};
