/*
 * Runs the saw through its flags, the animator's "On" value and three sounds. On plays the start
 * sound and schedules Loop; Off calls off a pending Loop, plays the stop sound and schedules
 * StopLoop, so the running sound carries on briefly under it. The animator and the sounds are
 * optional, and an empty reference is passed over.
 */
#include "game/enemy/ChainSaw.h"

#include "engine/scene/Engine.h"

using namespace eng;

void ChainSaw::Start() {
    if (!SawAnimator) SawAnimator = GetComponent<Animator>();
}

void ChainSaw::SetAnimatorOn(bool on) {
    if (Animator* a = SawAnimator.get()) a->SetBool("On", on);
}

void ChainSaw::On() {
    if (isDisabled) return;
    Log::Info("Turning On");
    isOn = true;
    SetAnimatorOn(true);
    if (AudioSource* s = ChainSawStartAudio.get()) s->Play();
    // A StopLoop left over from an earlier Off is due within half a second, so it fires before
    // this Loop and cannot silence it. Keep this delay the longer of the two.
    Invoke("Loop", 1);
}

void ChainSaw::Loop() {
    if (AudioSource* s = ChainSawLoopAudio.get()) s->Play();
}

void ChainSaw::Off() {
    if (isDisabled) return;
    // A quick off-and-on must not let the first start's running sound through.
    CancelInvoke("Loop");
    Log::Info("Turning Off 3");
    isOn = false;
    SetAnimatorOn(false);
    Invoke("StopLoop", 0.5f);
    if (AudioSource* s = ChainSawStopAudio.get()) s->Play();
}

void ChainSaw::StopLoop() {
    if (AudioSource* s = ChainSawLoopAudio.get()) s->Stop();
}

void ChainSaw::Disable() {
    // Off has to come before the flag is set, because it returns at once on a disabled saw.
    Off();
    isDisabled = true;
    gameObject().SetActive(false);
}

// Only lifts the block and shows the prop; running again takes a call to On.
void ChainSaw::ReEnable() {
    isDisabled = false;
    gameObject().SetActive(true);
}

void ChainSaw::ToggleChainSaw() {
    const bool wasOn = isOn;
    isOn = !isOn;
    if (wasOn) Off();
    else On();
}

ENG_REGISTER(ChainSaw)
void ChainSaw::Bind(ClassBuilder<ChainSaw>& c) {
    c.field("SawAnimator", &ChainSaw::SawAnimator)
        .field("ChainSawStartAudio", &ChainSaw::ChainSawStartAudio)
        .field("ChainSawLoopAudio", &ChainSaw::ChainSawLoopAudio)
        .field("ChainSawStopAudio", &ChainSaw::ChainSawStopAudio)
        .field("isOn", &ChainSaw::isOn)
        .field("isDisabled", &ChainSaw::isDisabled)
        .op("On", &ChainSaw::On)
        .op("Off", &ChainSaw::Off)
        .op("Loop", &ChainSaw::Loop)
        .op("StopLoop", &ChainSaw::StopLoop)
        .op("Disable", &ChainSaw::Disable)
        .op("ReEnable", &ChainSaw::ReEnable)
        .op("ToggleChainSaw", &ChainSaw::ToggleChainSaw);
}
