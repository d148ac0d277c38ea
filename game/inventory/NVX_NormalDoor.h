#pragma once
// A hinged door: lock modes, a tweened swing with its sounds, an optional turning handle, and
// barricades that keep a jammed door shut until they are all destroyed.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/inventory/DoorLock.h"

class NVX_NormalDoor : public eng::Behaviour, public DoorLock {
    ENG_CLASS(NVX_NormalDoor, eng::Behaviour)
public:
    SafeMode TypeOfSafe = SafeMode::Open;
    eng::RefList<eng::GameObject> Barricades;
    int barricadesValue = 0;
    eng::Vec3 openRotation{0, 90, 0};      // local Euler angles
    eng::Vec3 closedRotation{0, 0, 0};
    float animationTime = 1;
    bool isOpen = false;
    eng::Ref<eng::AudioSource> aSource;    // its own audio source; without one the door moves silently
    eng::AudioClipRef Open, Close;
    std::vector<eng::AudioClipRef> Unlocked;
    eng::Ref<eng::GameObject> DoorHandle;
    eng::Vec3 DoorHandleOriginalRotation{0};
    eng::Vec3 DoorHandleopenRotation{0};
    float DoorHandleAnimationTime = 0.3f;
    bool performing = false;
    bool Silent = false;                   // opening it does not alert the enemy

    bool IsOpen() { return isOpen; }
    SafeMode LockMode() const override { return TypeOfSafe; }
    void UnlockDoor();                     // Locked only: becomes Open with an unlock sound
    void PerformAction();                  // toggles whatever the lock mode; callers check it
    void PlayAudioClip(const eng::AudioClipRef& sound);
    void goBackToOriginal();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    eng::Sequence ClearPerforming();
    std::vector<bool> standing_;           // barricades still there when last looked at
};
