/*
 * Switches the rotor on from Start, through the HelicopterControl on the referenced object; an
 * unset object or a missing component leaves nothing started.
 */
#include "game/daycycle/HelicopterStart.h"

#include "game/daycycle/HelicopterControl.h"

using namespace eng;

void HelicopterStart::Start() {
    if (GameObject* h = Helicopter.get())
        if (auto* control = h->GetComponent<HelicopterControl>()) control->StartHelicopter();
}

ENG_REGISTER(HelicopterStart)
void HelicopterStart::Bind(ClassBuilder<HelicopterStart>& c) { c.field("Helicopter", &HelicopterStart::Helicopter); }
