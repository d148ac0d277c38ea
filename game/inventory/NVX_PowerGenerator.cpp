/*
 * Switches a generator on and off and keeps its power control, effects and sounds in step with
 * isWorking. interactGenerator starts a stopped generator and only reports on a running one;
 * stopping goes through stopWorking. RunSounds is the one sequence, and its handle sounds_ lets a
 * start or stop cancel a run still waiting.
 */
#include "game/inventory/NVX_PowerGenerator.h"

#include "engine/scene/Engine.h"
#include "game/kit/NVX_PowerControl.h"

using namespace eng;

void NVX_PowerGenerator::Start() {
    // Its sources play plain engine drones; what they mean is the generator's (a scene may name
    // other terms on the sources themselves).
    auto term = [](AudioSource* s, const char* t) {
        // A caption already set is kept.
        if (s && s->caption.empty()) s->caption = t;
    };
    term(restoreSound.get(), "Power restored");
    term(initialworkingSound.get(), "Generator starting");
    term(workingSound.get(), "Generator running");
    ShowEffects();
    // A generator that is on from the start gets its sounds and effects here, but the power
    // control is told only by startWorking and stopWorking.
    if (isWorking) sounds_ = StartSequence(RunSounds());
}

void NVX_PowerGenerator::interactGenerator() {
    if (!isWorking) {
        startWorking();
        return;
    }
    // The message line lives on the player. There is no translation table in the engine yet,
    // so the term itself is shown.
    if (GameObject* player = Find("Player")) player->SendMessage("ShowTextInfo", Value("GENERATOR IS WORKING"));
}

void NVX_PowerGenerator::startWorking() {
    isWorking = true;
    if (NVX_PowerControl* pc = powerControl.get()) pc->GeneratorAction(true);
    ShowEffects();
    // Cancels an earlier run first, so two sequences cannot both start the drone.
    StopSequence(sounds_);
    sounds_ = StartSequence(RunSounds());
}

void NVX_PowerGenerator::stopWorking() {
    // The sequence goes before the sources: if its two-second wait were left running, it would
    // start workingSound again on a stopped generator.
    StopSequence(sounds_);
    if (AudioSource* s = initialworkingSound.get()) s->Stop();
    if (AudioSource* s = workingSound.get()) s->Stop();
    isWorking = false;
    if (NVX_PowerControl* pc = powerControl.get()) pc->GeneratorAction(false);
    ShowEffects();
}

void NVX_PowerGenerator::ShowEffects() {
    // The two lists are opposites, so one pass after any change of isWorking sets both; call this
    // after the flag is written.
    for (auto& g : working_fx)
        if (g) g->SetActive(isWorking);
    for (auto& g : not_working_fx)
        if (g) g->SetActive(!isWorking);
}

Sequence NVX_PowerGenerator::RunSounds() {
    if (AudioSource* s = initialworkingSound.get()) s->Play();
    // The starting sound gets two seconds before the running drone joins it.
    co_await WaitSeconds(2);
    if (AudioSource* s = workingSound.get()) s->Play();
}

ENG_REGISTER(NVX_PowerGenerator)
void NVX_PowerGenerator::Bind(ClassBuilder<NVX_PowerGenerator>& c) {
    c.field("powerControl", &NVX_PowerGenerator::powerControl)
        .field("isWorking", &NVX_PowerGenerator::isWorking)
        .field("not_working_fx", &NVX_PowerGenerator::not_working_fx)
        .field("working_fx", &NVX_PowerGenerator::working_fx)
        .field("restoreSound", &NVX_PowerGenerator::restoreSound)
        .field("initialworkingSound", &NVX_PowerGenerator::initialworkingSound)
        .field("workingSound", &NVX_PowerGenerator::workingSound)
        .op("interactGenerator", &NVX_PowerGenerator::interactGenerator)
        .op("startWorking", &NVX_PowerGenerator::startWorking)
        .op("stopWorking", &NVX_PowerGenerator::stopWorking);
}
