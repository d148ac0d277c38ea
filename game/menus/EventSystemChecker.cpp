/*
 * Looks once, in Awake, for a current UI event system, keeps the answer in found and logs an error
 * when there is none.
 */
#include "game/menus/EventSystemChecker.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"

using namespace eng;

void EventSystemChecker::Awake() {
    found = EventSystem::Current() != nullptr;
    if (!found) Log::Error("EventSystemChecker: this engine has no UI event system; no UI control will take input");
}

ENG_REGISTER(EventSystemChecker)
void EventSystemChecker::Bind(ClassBuilder<EventSystemChecker>& c) { c.field("found", &EventSystemChecker::found); }
