/*
 * Pushes its own dropdown's value to the other one in Update.
 */
#include "game/menus/SyncDropDown.h"

#include "engine/scene/GameObject.h"

using namespace eng;

void SyncDropDown::Start() { Me = gameObject().GetComponent<Dropdown>(); }

void SyncDropDown::Update() {
    Dropdown *me = Me.get(), *other = Other.get();
    // SetValue is called only on a difference, and a dropdown wired to itself is ignored.
    if (me && other && me != other && other->value() != me->value()) other->SetValue(me->value());
}

ENG_REGISTER(SyncDropDown)
void SyncDropDown::Bind(ClassBuilder<SyncDropDown>& c) {
    c.field("Other", &SyncDropDown::Other).field("Me", &SyncDropDown::Me);
}
