/*
 * Turns the clown's movement and its hunting flag into sound and eye glow, once a frame. Update
 * adds up the ground covered until a stride is full and plays a footstep for the floor that
 * SurfaceUnder finds; the change into hunting sets off the laugh and the flare, and the breath,
 * the idling saw and the eyes follow the present state. Distance, step count and flare carry over
 * between frames, and nothing is written back to the brain.
 */
#include "game/enemy/ClownVoice.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"

using namespace eng;

void ClownVoice::Start() {
    if (!Brain) Brain = GetComponent<ScaryClownAI>();
    // Taken here so that the first Update measures from where the clown stands and not from the
    // origin.
    last_ = transform().position();
    started_ = true;
    for (auto& e : Eyes)
        if (MeshRenderer* r = e.get()) r->SetEmission(EyeGlow);
}

// Wood is the answer whenever nothing is hit or the thing hit has no material.
ClownVoice::Surface ClownVoice::SurfaceUnder(Vec3 at) {
    RaycastHit hit;
    // The ray starts half a metre above the point, so a floor level with it is still hit, and ends
    // a metre below it. Layer 23 holds the clown's own colliders and is masked out, or its body
    // could count as the floor.
    if (!Physics::Raycast(at + Vec3(0, 0.5f, 0), Vec3(0, -1, 0), hit, 1.5f, layers::kDefaultRaycastLayers & ~(1 << 23)))
        return Surface::Wood;
    const MeshRenderer* r = hit.gameObject ? hit.gameObject->GetComponent<MeshRenderer>() : nullptr;
    const Material* m = r ? r->material() : nullptr;
    if (!m) return Surface::Wood;
    const std::string& n = m->name;
    if (n.find("carpet") != std::string::npos || n.find("rug") != std::string::npos || n.find("fabric") != std::string::npos)
        return Surface::Carpet;
    if (n.find("tile") != std::string::npos) return Surface::Tile;
    return Surface::Wood;
}

void ClownVoice::Update() {
    ScaryClownAI* brain = Brain.get();
    const Vec3 now = transform().position();
    Vec3 moved = now - last_;
    moved.y = 0;
    last_ = now;
    const float dt = Time::deltaTime;
    const float step = glm::length(moved);
    // Flashes and teleports (a new day, a flash across the house) are no strides.
    const float speed = dt > 0 ? step / dt : 0;
    const bool hunting = brain && brain->isInHighAlertZone;

    if (brain && step < 1.0f) {
        travelled_ += step;
        const float stride = StrideLength * (speed > 1.7f ? 1.25f : 1.0f);
        if (travelled_ >= stride) {
            // The remainder is kept, so the rhythm does not drift: at a stride of 0.75, 0.80 m
            // gives one step and carries 0.05 m over.
            travelled_ = std::fmod(travelled_, stride);
            if (AudioSource* s = Steps.get(); s && s->isActiveAndEnabled()) {
                const AudioClipRef* clip = &StepWood;
                switch (SurfaceUnder(now)) {
                    case Surface::Carpet: clip = StepCarpet ? &StepCarpet : &StepWood; break;
                    case Surface::Tile: clip = StepTile ? &StepTile : &StepWood; break;
                    case Surface::Wood: break;
                }
                // The pitch runs through 0.90, 0.96 and 1.02 and starts again.
                s->pitch = 0.9f + 0.12f * float(steps_ % 3) / 2.0f;   // no random numbers: the game's stay its own
                if (*clip) s->PlayOneShot(*clip, speed > 1.7f ? 1.0f : 0.9f);
                ++steps_;
            }
        }
    }

    if (hunting && !spotted_) {
        if (AudioSource* s = Laugh.get(); s && s->isActiveAndEnabled() && LaughClip) s->PlayOneShot(LaughClip, 1);
        flare_ = 1.5f;
        Log::Info("The clown spots the player");
    }
    spotted_ = hunting;

    if (AudioSource* b = Breath.get()) {
        const float want = brain ? BreathVolume * (hunting ? 1.0f : 0.7f) : 0.0f;
        // Closes a share of the gap each frame, 6% at 0.02 s; the cap at 1 keeps a long frame from
        // overshooting.
        b->volume += (want - b->volume) * std::min(1.0f, 3 * dt);
        b->pitch = hunting ? 1.25f : 1.0f;
    }
    if (AudioSource* idle = Idle.get()) {
        // The idle gives way to the saw's own running sound when it starts.
        const bool sawOn = brain && brain->Attack && brain->Attack->Saw && brain->Attack->Saw->isOn;
        const float want = brain && !sawOn ? 1.0f : 0.0f;
        idle->volume += (want * 0.8f - idle->volume) * std::min(1.0f, 4 * dt);
    }

    flare_ = std::max(0.0f, flare_ - dt);
    const float glow = hunting ? 0.5f : 0.0f;
    // While the hunt lasts the eyes stay at full flare until flare_ falls below 0.75, then fade to
    // half.
    const float k = std::min(1.0f, flare_ / 1.5f + glow);
    const Color c(EyeGlow.r + (EyeFlare.r - EyeGlow.r) * k, EyeGlow.g + (EyeFlare.g - EyeGlow.g) * k,
                  EyeGlow.b + (EyeFlare.b - EyeGlow.b) * k, 1);
    for (auto& e : Eyes)
        if (MeshRenderer* r = e.get()) r->SetEmission(c);
}

ENG_REGISTER(ClownVoice)
void ClownVoice::Bind(ClassBuilder<ClownVoice>& c) {
    c.field("Brain", &ClownVoice::Brain)
        .field("Steps", &ClownVoice::Steps)
        .field("Breath", &ClownVoice::Breath)
        .field("Idle", &ClownVoice::Idle)
        .field("Laugh", &ClownVoice::Laugh)
        .field("StepWood", &ClownVoice::StepWood)
        .field("StepCarpet", &ClownVoice::StepCarpet)
        .field("StepTile", &ClownVoice::StepTile)
        .field("LaughClip", &ClownVoice::LaughClip)
        .field("Eyes", &ClownVoice::Eyes)
        .field("EyeGlow", &ClownVoice::EyeGlow)
        .field("EyeFlare", &ClownVoice::EyeFlare)
        .field("StrideLength", &ClownVoice::StrideLength)
        .field("BreathVolume", &ClownVoice::BreathVolume);
}
