/*
 * Counts one-second ticks and activates a list of objects when the limit is reached. OnEnable
 * shows the number and starts the repeating CounterIncrement, which raises the counter, refreshes
 * the display and calls Complete from Time_S onwards. ForceComplete takes the same final step at
 * once.
 */
#include "game/puzzles/EnableOnCounterOnEnable.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "game/inventory/Terms.h"

using namespace eng;

void EnableOnCounterOnEnable::OnEnable() {
    if (Time_S < 0) {
        Log::Warning("EnableOnCounterOnEnable {}: Time_S {} is negative; it counts to 0 instead", gameObject().name(), Time_S);
        Time_S = 0;
    }
    SetText();
    // The first tick comes after one second. The check keeps a second activation from stacking
    // another timer, which would count at double speed. CurrentCounter is not reset here, so
    // counting goes on from its present value.
    if (!IsInvoking("CounterIncrement")) InvokeRepeating("CounterIncrement", 1, 1);
}

void EnableOnCounterOnEnable::CounterIncrement() {
    ++CurrentCounter;
    SetText();
    // With Time_S at 0 the first tick already brings the counter to 1, and the >= still lets it
    // complete.
    if (CurrentCounter >= Time_S) Complete();
}

void EnableOnCounterOnEnable::Complete() {
    for (auto& g : ToEnable)
        if (GameObject* o = g.get()) o->SetActive(true);
    if (SelfDestruct) Destroy(&gameObject());
}

void EnableOnCounterOnEnable::ForceComplete() {
    Complete();
    // Moves the display to its end value: 0 with Reverse, Time_S without.
    CurrentCounter = Time_S;
    SetText();
}

void EnableOnCounterOnEnable::SetText() {
    Text* t = Display.get();
    if (!t) return;
    // With Time_S 10 and three seconds counted this shows 7 in reverse, otherwise 3.
    const int number = Reverse ? Time_S - CurrentCounter : CurrentCounter;
    t->text = fmt::format("{} {} {}", Term(SupportingTextPre), number, Term(SupportingTextPost));
}

ENG_REGISTER(EnableOnCounterOnEnable)
void EnableOnCounterOnEnable::Bind(ClassBuilder<EnableOnCounterOnEnable>& c) {
    c.field("Display", &EnableOnCounterOnEnable::Display)
        .field("SupportingTextPre", &EnableOnCounterOnEnable::SupportingTextPre)
        .field("SupportingTextPost", &EnableOnCounterOnEnable::SupportingTextPost)
        .field("CurrentCounter", &EnableOnCounterOnEnable::CurrentCounter)
        .field("Time_S", &EnableOnCounterOnEnable::Time_S)
        .field("Reverse", &EnableOnCounterOnEnable::Reverse)
        .field("SelfDestruct", &EnableOnCounterOnEnable::SelfDestruct)
        .field("ToEnable", &EnableOnCounterOnEnable::ToEnable)
        .op("CounterIncrement", &EnableOnCounterOnEnable::CounterIncrement)
        .op("GetTimeRemaining", &EnableOnCounterOnEnable::GetTimeRemaining)
        .op("ForceComplete", &EnableOnCounterOnEnable::ForceComplete)
        .op("SetText", &EnableOnCounterOnEnable::SetText);
}
