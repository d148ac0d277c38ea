#pragma once
// A zone door that opens by itself when the player comes near, once its key system is unlocked
// (a KeyScript does that); locked, it stays shut and says so once per approach.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

struct DoorKeySystem {
    bool isUnlock = false;
    static void BindRecord(eng::RecordBuilder<DoorKeySystem>& r) { r.field("isUnlock", &DoorKeySystem::isUnlock); }
};

class DoorScript : public eng::Behaviour {
    ENG_CLASS(DoorScript, eng::Behaviour)
public:
    DoorKeySystem keySystem;
    eng::Ref<eng::GameObject> Leaf;        // what swings; empty: this object
    eng::Vec3 openRotation{0, 90, 0};      // local Euler angles of the leaf
    eng::Vec3 closedRotation{0, 0, 0};
    float animationTime = 1;
    bool isOpen = false;
    eng::AudioClipRef OpenSound, LockedSound;
    eng::Ref<eng::AudioSource> aSource;

    void Open();

    void Start() override;
    void OnTriggerEnter(eng::Collider* other) override;
};
