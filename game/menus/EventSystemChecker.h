#pragma once
// Makes sure the UI takes input in its scene. Our engine's UI event system is one of its
// systems, always present with keyboard, gamepad and pointer input on, so there is nothing to
// create; an engine built without it is reported, as UI presses would silently go nowhere.
#include "engine/scene/Behaviour.h"

class EventSystemChecker : public eng::Behaviour {
    ENG_CLASS(EventSystemChecker, eng::Behaviour)
public:
    void Awake() override;
    bool found = false;   // what the check saw
};
