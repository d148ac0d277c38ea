/*
 * Polls input each frame while its step is the one showing, adds up the time of use, then reports
 * to the tutorial manager and removes itself. The manager decides what comes next.
 */
#include "game/daycycle/TutorialInputStep.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "game/daycycle/TutotialManager.h"

using namespace eng;

void TutorialInputStep::Update() {
    if (!Tutorial) Tutorial = FindObjectOfType<TutotialManager>();
    TutotialManager* t = Tutorial.get();
    if (!t) {
        Destroy(this);   // the tutorial is over
        return;
    }
    if (!t->Showing(Step)) return;
    bool used = false;
    for (auto& b : Buttons) used = used || Input::GetButton(b) || Input::GetButtonDown(b);
    // The absolute value makes both directions count: at 0.3, an axis at -0.5 is use.
    for (auto& a : Axes) used = used || std::abs(Input::GetAxisRaw(a)) > AxisThreshold;
    if (!used) return;
    // Frames without use return earlier and do not reset the sum. With HoldTime 0 the first frame
    // of use is enough; with 0.5, two presses of 0.25 s add up to it.
    usedFor += Time::deltaTime;
    if (usedFor < HoldTime) return;
    t->TutorialHelpDidCompleted(Step);
    Destroy(this);
}

ENG_REGISTER(TutorialInputStep)
void TutorialInputStep::Bind(ClassBuilder<TutorialInputStep>& c) {
    c.field("Tutorial", &TutorialInputStep::Tutorial)
        .field("Step", &TutorialInputStep::Step)
        .field("Buttons", &TutorialInputStep::Buttons)
        .field("Axes", &TutorialInputStep::Axes)
        .field("AxisThreshold", &TutorialInputStep::AxisThreshold)
        .field("HoldTime", &TutorialInputStep::HoldTime)
        .field("usedFor", &TutorialInputStep::usedFor);
}
