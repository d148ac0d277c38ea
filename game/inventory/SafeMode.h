#pragma once
// Lock mode of doors and drawers. Scene files store it by name or as its fixed int value.
#include "engine/core/Reflection.h"

enum class SafeMode : int { Open = 0, Locked = 1, Jammed = 2 };

// Every class with a SafeMode field binds the names with it.
template <class C>
void BindSafeMode(eng::ClassBuilder<C>& c) {
    c.template enumeration<SafeMode>("SafeMode",
                                     {{"Open", SafeMode::Open}, {"Locked", SafeMode::Locked}, {"Jammed", SafeMode::Jammed}});
}
