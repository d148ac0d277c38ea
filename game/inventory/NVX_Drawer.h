#pragma once
// A sliding drawer: the door's lock modes and sounds, moving between two local positions.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "game/inventory/DoorLock.h"

class NVX_Drawer : public eng::Behaviour, public DoorLock {
    ENG_CLASS(NVX_Drawer, eng::Behaviour)
public:
    SafeMode TypeOfSafe = SafeMode::Open;
    eng::Vec3 openPosition{0, 0, 0.4f};    // local positions
    eng::Vec3 closedPosition{0, 0, 0};
    float animationTime = 1;
    bool isOpen = false;
    eng::Ref<eng::AudioSource> aSource;    // its own audio source; without one the drawer moves silently
    eng::AudioClipRef Open, Close;
    std::vector<eng::AudioClipRef> Unlocked;
    bool performing = false;

    bool IsOpen() { return isOpen; }
    SafeMode LockMode() const override { return TypeOfSafe; }
    void UnlockDoor();
    void PerformAction();
    void PlayAudioClip(const eng::AudioClipRef& sound);

    void Awake() override;

private:
    eng::Sequence ClearPerforming();
};
