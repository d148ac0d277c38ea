/*
 * TypeOfSafe holds the lock state: Update takes it from Jammed to Open once the barricades are
 * gone, and UnlockDoor takes it from Locked to Open. PerformAction starts the swing, flips isOpen
 * at once and raises performing, which ClearPerforming lowers after animationTime. A handle turns
 * in two tweens, and the second is started by goBackToOriginal, which the first one calls by name
 * when it completes, so the op must stay registered under that name.
 */
#include "game/inventory/NVX_NormalDoor.h"

#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "engine/services/Tween.h"

using namespace eng;

void NVX_NormalDoor::Awake() {
    if (!aSource) aSource = GetComponent<AudioSource>();
}

void NVX_NormalDoor::Start() {
    // The rest pose is read from the handle itself, so a value set in the field is replaced
    // whenever there is a handle.
    if (GameObject* handle = DoorHandle.get()) DoorHandleOriginalRotation = handle->transform().localEulerAngles();
    if (TypeOfSafe == SafeMode::Jammed) {
        // The count is rebuilt from the references that are set: three entries with the last one
        // empty give standing_ {true, true, false} and barricadesValue 2.
        standing_.clear();
        barricadesValue = 0;
        for (auto& b : Barricades) {
            standing_.push_back(bool(b));
            if (b) ++barricadesValue;
        }
    }
}

void NVX_NormalDoor::Update() {
    if (TypeOfSafe != SafeMode::Jammed) return;
    // An entry is counted down once, in the first frame its reference tests false; clearing its
    // flag keeps later frames from counting it again. Both sizes bound the loop, because the flags
    // were taken in Start and the list may differ since.
    for (size_t i = 0; i < standing_.size() && i < Barricades.size(); ++i)
        if (standing_[i] && !Barricades[i]) {
            standing_[i] = false;
            --barricadesValue;
        }
    // A door that is jammed from the start with no barricades opens in its first Update.
    if (barricadesValue <= 0) TypeOfSafe = SafeMode::Open;
}

void NVX_NormalDoor::UnlockDoor() {
    // A jammed door ignores the unlock, and one already open does not play the unlock sound again.
    if (TypeOfSafe != SafeMode::Locked) return;
    TypeOfSafe = SafeMode::Open;
    if (!Unlocked.empty()) PlayAudioClip(Unlocked[size_t(Random::Range(0, int(Unlocked.size())))]);
}

void NVX_NormalDoor::PlayAudioClip(const AudioClipRef& sound) {
    if (AudioSource* src = aSource.get(); src && sound) src->PlayOneShot(sound);
}

void NVX_NormalDoor::PerformAction() {
    // The sound and the rotation are both picked from the old isOpen, so they must come before the
    // flip below.
    if (aSource) PlayAudioClip(isOpen ? Close : Open);
    Tween::RotateTo(&gameObject(), {.value = isOpen ? closedRotation : openRotation,
                                    .time = animationTime,
                                    .easeType = Ease::easeOutExpo,
                                    .isLocal = true});
    // Flipped as the swing begins, not as it ends: a call in mid-swing would turn the door back,
    // which is why callers look at performing first.
    isOpen = !isOpen;
    if (GameObject* handle = DoorHandle.get()) {
        Log::Info("Rotation Start");
        // The completion call goes to the door's object, not to the handle, because
        // goBackToOriginal belongs to the door.
        Tween::RotateTo(handle, {.value = DoorHandleopenRotation,
                                 .time = DoorHandleAnimationTime,
                                 .easeType = Ease::easeOutQuad,
                                 .isLocal = true,
                                 .oncomplete = "goBackToOriginal",
                                 .oncompletetarget = &gameObject()});
    }
    // A door on an inactive object cannot run sequences, so it would never stop performing.
    if (gameObject().activeInHierarchy()) {
        performing = true;
        StartSequence(ClearPerforming());
    }
}

void NVX_NormalDoor::goBackToOriginal() {
    Log::Info("Geting Back To Original");
    if (GameObject* handle = DoorHandle.get())
        Tween::RotateTo(handle, {.value = DoorHandleOriginalRotation,
                                 .time = DoorHandleAnimationTime,
                                 .easeType = Ease::easeOutQuad,
                                 .isLocal = true});
}

Sequence NVX_NormalDoor::ClearPerforming() {
    // The same duration as the swing's tween, so performing drops as the door comes to rest;
    // change the two together.
    co_await WaitSeconds(animationTime);
    performing = false;
}

ENG_REGISTER(NVX_NormalDoor)
void NVX_NormalDoor::Bind(ClassBuilder<NVX_NormalDoor>& c) {
    BindSafeMode(c);
    c.field("TypeOfSafe", &NVX_NormalDoor::TypeOfSafe)
        .field("Barricades", &NVX_NormalDoor::Barricades)
        .field("barricadesValue", &NVX_NormalDoor::barricadesValue)
        .field("openRotation", &NVX_NormalDoor::openRotation)
        .field("closedRotation", &NVX_NormalDoor::closedRotation)
        .field("animationTime", &NVX_NormalDoor::animationTime)
        .field("isOpen", &NVX_NormalDoor::isOpen)
        .field("aSource", &NVX_NormalDoor::aSource)
        .field("Open", &NVX_NormalDoor::Open)
        .field("Close", &NVX_NormalDoor::Close)
        .field("Unlocked", &NVX_NormalDoor::Unlocked)
        .field("DoorHandle", &NVX_NormalDoor::DoorHandle)
        .field("DoorHandleOriginalRotation", &NVX_NormalDoor::DoorHandleOriginalRotation)
        .field("DoorHandleopenRotation", &NVX_NormalDoor::DoorHandleopenRotation)
        .field("DoorHandleAnimationTime", &NVX_NormalDoor::DoorHandleAnimationTime)
        .field("performing", &NVX_NormalDoor::performing)
        .field("Silent", &NVX_NormalDoor::Silent)
        .op("IsOpen", &NVX_NormalDoor::IsOpen)
        .op("UnlockDoor", &NVX_NormalDoor::UnlockDoor)
        .op("PerformAction", &NVX_NormalDoor::PerformAction)
        .op("PlayAudioClip", &NVX_NormalDoor::PlayAudioClip)
        .op("goBackToOriginal", &NVX_NormalDoor::goBackToOriginal);
}
