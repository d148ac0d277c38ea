/*
 * Throws a lever between two poses. InteractLever invokes the event and then calls PerformAction,
 * which plays the sound, starts the turn, flips isOn and blocks further throws through performing;
 * AfterThrow lifts the block when the turn is over. PerformAction called directly throws the lever
 * without its events.
 */
#include "game/inventory/Lever.h"

#include "engine/services/Tween.h"

using namespace eng;

void Lever::Start() {
    if (!aSource) aSource = GetComponent<AudioSource>();
}

void Lever::InteractLever() {
    if (performing) return;
    Log::Info("Interacting Lever");
    // As the rules say: the off event follows the on event only when the lever was on already,
    // since isOn flips in PerformAction below.
    if (!isOn) OnInteractOn.Invoke();
    if (isOn) OnInteractOff.Invoke();
    PerformAction();
}

void Lever::PerformAction() {
    if (performing) return;
    // Here isOn still holds the old state, so a lever that is off plays Open and turns to
    // openRotation.
    if (aSource) PlayAudioClip(isOn ? Close : Open);
    Tween::RotateTo(&gameObject(), TweenArgs{.value = isOn ? closedRotation : openRotation,
                                             .time = animationTime,
                                             .easeType = Ease::easeInOutSine,
                                             .isLocal = true});
    isOn = !isOn;
    performing = true;
    StartSequence(AfterThrow());
}

void Lever::PlayAudioClip(const AudioClipRef& sound) {
    if (AudioSource* src = aSource.get(); src && sound) src->PlayOneShot(sound);
}

Sequence Lever::AfterThrow() {
    co_await WaitSeconds(animationTime);
    // Cleared before the spring's own throw, which InteractLever would otherwise refuse. With the
    // default 0.5 seconds, a sprung lever is on at 0.5 and back at about 1; isOn is false by then,
    // so it rests.
    performing = false;
    if (AutoOffSpring && isOn) InteractLever();
}

ENG_REGISTER(Lever)
void Lever::Bind(ClassBuilder<Lever>& c) {
    c.field("OnInteractOn", &Lever::OnInteractOn)
        .field("OnInteractOff", &Lever::OnInteractOff)
        .field("isOn", &Lever::isOn)
        .field("openRotation", &Lever::openRotation)
        .field("closedRotation", &Lever::closedRotation)
        .field("animationTime", &Lever::animationTime)
        .field("aSource", &Lever::aSource)
        .field("Open", &Lever::Open)
        .field("Close", &Lever::Close)
        .field("performing", &Lever::performing)
        .field("AutoOffSpring", &Lever::AutoOffSpring)
        .op("InteractLever", &Lever::InteractLever)
        .op("PerformAction", &Lever::PerformAction)
        .op("PlayAudioClip", &Lever::PlayAudioClip);
}
