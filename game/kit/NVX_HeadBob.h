#pragma once
// The view dips and sways with every step while the player walks, deeper and slower-paced per
// unit when he runs, and a footstep sounds at the bottom of each dip. The bob moves its holder
// object (usually "CamHolder") by the change of its offset each frame, so it adds to whatever
// else moves the holder (crouching); switched off, it takes its offset back and no steps sound.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class FirstPersonController;

class NVX_HeadBob : public eng::Behaviour {
    ENG_CLASS(NVX_HeadBob, eng::Behaviour)
public:
    eng::Ref<eng::GameObject> cameraHolder;          // what bobs; its own object when left empty
    eng::Ref<FirstPersonController> controller;      // the legs; found on it or above when empty
    bool useBob = true;                              // off: footsteps only, the view stays still
    float walkBobAmount = 0.035f;                    // depth of a walking step's dip, units
    float runBobAmount = 0.07f;
    float sideBobAmount = 0.5f;                      // sideways sway, as a share of the dip
    float walkStepLength = 0.9f;                     // units covered per step
    float runStepLength = 1.5f;
    float blendSpeed = 6;                            // how quickly the bob fades in and out
    eng::Ref<eng::AudioSource> footstepSource;
    eng::AudioClipRef footstepClip;
    float walkStepVolume = 0.45f;
    float runStepVolume = 0.9f;
    float pitchVariation = 0.08f;                    // each step's pitch is 1 ± up to this
    float bobCycle = 0.5f;                           // steps taken; a step lands at each whole number
    int stepCount = 0;
    float currentAmount = 0;                         // the dip depth in effect now
    eng::Vec3 applied{0};                            // the offset the holder carries now

    eng::Vec3 Offset() const;                        // the holder's displacement this frame

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    eng::GameObject* Holder() const;
    void Footstep(bool running);
    uint32_t noise_ = 0x9e3779b9u;
};
