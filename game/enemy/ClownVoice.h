#pragma once
// What the player hears of the clown, so that it is heard long before it is seen: its
// footsteps (one a stride, by the floor it walks on), the chainsaw idling in its hands, its
// breathing (faster while it hunts), and a laugh the moment it spots the player, when its eyes
// flare as well. It reads the brain and changes nothing the brain decides.
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "game/enemy/ScaryClownAI.h"

class ClownVoice : public eng::Behaviour {
    ENG_CLASS(ClownVoice, eng::Behaviour)
public:
    eng::Ref<ScaryClownAI> Brain;          // the clown's own when left empty
    eng::Ref<eng::AudioSource> Steps;      // one-shots
    eng::Ref<eng::AudioSource> Breath;     // a loop
    eng::Ref<eng::AudioSource> Idle;       // the saw idling, a loop
    eng::Ref<eng::AudioSource> Laugh;      // one-shots
    eng::AudioClipRef StepWood;
    eng::AudioClipRef StepCarpet;
    eng::AudioClipRef StepTile;
    eng::AudioClipRef LaughClip;
    eng::RefList<eng::MeshRenderer> Eyes;
    eng::Color EyeGlow{0.9f, 0.08f, 0.02f, 1};
    eng::Color EyeFlare{4, 0.4f, 0.1f, 1};
    float StrideLength = 0.75f;            // metres between footfalls at a walk
    float BreathVolume = 0.5f;

    enum class Surface { Wood, Carpet, Tile };
    // The floor under a point, from the material of what a ray straight down hits.
    static Surface SurfaceUnder(eng::Vec3 at);
    bool spotted() const { return spotted_; }
    int stepsTaken() const { return steps_; }

    void Start() override;
    void Update() override;

private:
    eng::Vec3 last_{0};
    bool started_ = false, spotted_ = false;
    float travelled_ = 0, flare_ = 0;
    int steps_ = 0;
};
