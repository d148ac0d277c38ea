/*
 * Toggles a drawer between two local positions with a tween and a matching sound. PerformAction
 * picks the target from isOpen, flips it, and raises performing until a timed sequence lowers it
 * again. The lock mode is only stored and changed here: PerformAction does not test it, so whoever
 * calls it must check the lock first.
 */
#include "game/inventory/NVX_Drawer.h"

#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/services/Tween.h"

using namespace eng;

void NVX_Drawer::Awake() {
    // An audio source assigned beforehand wins; only an empty one is filled from the drawer's own
    // object.
    if (!aSource) aSource = GetComponent<AudioSource>();
}

void NVX_Drawer::UnlockDoor() {
    // Modes other than Locked are left as they are, so a repeated unlock neither changes the mode
    // nor plays the sound twice.
    if (TypeOfSafe != SafeMode::Locked) return;
    TypeOfSafe = SafeMode::Open;
    if (!Unlocked.empty()) PlayAudioClip(Unlocked[size_t(Random::Range(0, int(Unlocked.size())))]);
}

void NVX_Drawer::PlayAudioClip(const AudioClipRef& sound) {
    if (AudioSource* src = aSource.get(); src && sound) src->PlayOneShot(sound);
}

void NVX_Drawer::PerformAction() {
    // isOpen still holds the old state here and for the tween: a closed drawer plays Open and
    // moves to openPosition, and only then counts as open.
    if (aSource) PlayAudioClip(isOpen ? Close : Open);
    Tween::MoveTo(&gameObject(), {.value = isOpen ? closedPosition : openPosition,
                                  .time = animationTime,
                                  .easeType = Ease::easeOutExpo,
                                  .isLocal = true});
    isOpen = !isOpen;
    // On an inactive object the timer is not started, and performing is not raised either, since
    // nothing would lower it.
    if (gameObject().activeInHierarchy()) {
        performing = true;
        StartSequence(ClearPerforming());
    }
}

Sequence NVX_Drawer::ClearPerforming() {
    co_await WaitSeconds(animationTime);
    performing = false;
}

ENG_REGISTER(NVX_Drawer)
void NVX_Drawer::Bind(ClassBuilder<NVX_Drawer>& c) {
    BindSafeMode(c);
    c.field("TypeOfSafe", &NVX_Drawer::TypeOfSafe)
        .field("openPosition", &NVX_Drawer::openPosition)
        .field("closedPosition", &NVX_Drawer::closedPosition)
        .field("animationTime", &NVX_Drawer::animationTime)
        .field("isOpen", &NVX_Drawer::isOpen)
        .field("aSource", &NVX_Drawer::aSource)
        .field("Open", &NVX_Drawer::Open)
        .field("Close", &NVX_Drawer::Close)
        .field("Unlocked", &NVX_Drawer::Unlocked)
        .field("performing", &NVX_Drawer::performing)
        .op("IsOpen", &NVX_Drawer::IsOpen)
        .op("UnlockDoor", &NVX_Drawer::UnlockDoor)
        .op("PerformAction", &NVX_Drawer::PerformAction)
        .op("PlayAudioClip", &NVX_Drawer::PlayAudioClip);
}
