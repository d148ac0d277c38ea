/*
 * Chooses the layout by whether a TouchJoystick is found in the scene, and chooses again at each
 * enable.
 */
#include "game/daycycle/TutorialHint.h"

#include "engine/input/TouchJoystick.h"
#include "engine/scene/Engine.h"

using namespace eng;

bool TutorialHint::TouchControlsInUse() { return FindObjectOfType<TouchJoystick>() != nullptr; }

void TutorialHint::OnEnable() {
    // One lookup feeds both calls, so the two layouts get opposite states.
    const bool touch = TouchControlsInUse();
    if (GameObject* d = Desktop.get()) d->SetActive(!touch);
    if (GameObject* t = Touch.get()) t->SetActive(touch);
}

ENG_REGISTER(TutorialHint)
void TutorialHint::Bind(ClassBuilder<TutorialHint>& c) {
    c.field("Desktop", &TutorialHint::Desktop).field("Touch", &TutorialHint::Touch);
}
