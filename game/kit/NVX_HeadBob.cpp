/*
 * Turns ground speed into a step phase, derives the view's offset from it and plays a footstep at
 * each whole number. Update eases the bob's depth, advances the phase, then moves the holder by
 * the change since the last frame. That works only while applied equals what the holder carries,
 * so whatever changes one must change the other.
 */
#include "game/kit/NVX_HeadBob.h"

#include <cmath>

#include "engine/scene/Engine.h"
#include "game/kit/FirstPersonController.h"

using namespace eng;

namespace {
constexpr float kPi = 3.14159265358979f;
}

GameObject* NVX_HeadBob::Holder() const {
    if (cameraHolder) return cameraHolder.get();
    return &gameObject();
}

void NVX_HeadBob::Start() {
    if (!controller) controller = gameObject().GetComponentInParent<FirstPersonController>();
}

// With currentAmount 0.035 and sideBobAmount 0.5, a bobCycle of 1 gives a dip of -0.035 and a sway
// of 0.0175; at 2 the sway is -0.0175. At 0.5 both are zero.
Vec3 NVX_HeadBob::Offset() const {
    // The dip is deepest where a foot lands (whole numbers of bobCycle); the sway swings to the
    // side of that foot, so it changes side every step.
    const float dip = -currentAmount * 0.5f * (1 + std::cos(2 * kPi * bobCycle));
    const float sway = currentAmount * sideBobAmount * std::sin(kPi * (bobCycle - 0.5f));
    return {sway, dip, 0};
}

void NVX_HeadBob::Footstep(bool running) {
    // Counted before the sound check, so steps add up even when no source or clip is set.
    ++stepCount;
    AudioSource* src = footstepSource.get();
    if (!src || !footstepClip) return;
    noise_ = noise_ * 1664525u + 1013904223u;
    const float r = float(noise_ >> 8) / float(1 << 24);   // 0..1
    src->pitch = 1 + pitchVariation * (2 * r - 1);
    src->PlayOneShot(footstepClip, running ? runStepVolume : walkStepVolume);
}

void NVX_HeadBob::Update() {
    const float dt = Time::deltaTime;
    if (dt <= 0) return;
    FirstPersonController* fpc = controller.get();
    CharacterController* cc = fpc ? fpc->m_CharacterController.get() : nullptr;
    const bool walking = fpc && cc && fpc->isWalking && fpc->m_IsGrounded && !fpc->m_onLadder;
    const bool running = walking && fpc->isRunning && fpc->CanRun && !fpc->isCrouching;
    const Vec3 v = cc ? cc->velocity() : Vec3(0);
    // Vertical speed is left out, so only ground covered makes steps.
    const float speed = walking ? std::sqrt(v.x * v.x + v.z * v.z) : 0.0f;

    const float target = walking && speed > 0.1f ? (running ? runBobAmount : walkBobAmount) : 0.0f;
    // The exponential makes the fade independent of frame rate. At blendSpeed 6 and 1/60 second it
    // closes about 9.5% of the gap.
    currentAmount += (target - currentAmount) * (1 - std::exp(-blendSpeed * dt));

    if (target > 0) {
        // The lower limit keeps a zero or negative step length from breaking the division below.
        const float stride = std::max(0.05f, running ? runStepLength : walkStepLength);
        const float before = bobCycle;
        // At 3 units per second and a stride of 0.9 this makes about 3.3 steps a second. The 1000
        // taken off below is even, so the sway, which repeats every two steps, keeps its side.
        bobCycle += speed * dt / stride;
        if (std::floor(bobCycle) > std::floor(before)) Footstep(running);
        // Keep the number small; only the phase and the whole-number crossings matter.
        if (bobCycle > 1000) bobCycle -= 1000;
    } else if (currentAmount < 1e-4f) {
        // Reached only once the bob has faded out; until then the phase is held, so the view
        // settles without a jump.
        currentAmount = 0;
        bobCycle = 0.5f;   // the top of a step: the next walk starts without a jolt
    }

    // With useBob off the offset is zero, so the next line takes the old one back, while steps
    // still count and sound.
    const Vec3 offset = useBob ? Offset() : Vec3(0);
    if (GameObject* h = Holder()) h->transform().SetLocalPosition(h->transform().localPosition() + offset - applied);
    applied = offset;
}

// No Update follows to undo the offset, so it is taken back here. Zeroing applied keeps it from
// being subtracted again later.
void NVX_HeadBob::OnDisable() {
    currentAmount = 0;
    bobCycle = 0.5f;
    if (GameObject* h = Holder()) h->transform().SetLocalPosition(h->transform().localPosition() - applied);
    applied = Vec3(0);
}

ENG_REGISTER(NVX_HeadBob)
void NVX_HeadBob::Bind(ClassBuilder<NVX_HeadBob>& c) {
    c.field("cameraHolder", &NVX_HeadBob::cameraHolder)
        .field("controller", &NVX_HeadBob::controller)
        .field("useBob", &NVX_HeadBob::useBob)
        .field("walkBobAmount", &NVX_HeadBob::walkBobAmount)
        .field("runBobAmount", &NVX_HeadBob::runBobAmount)
        .field("sideBobAmount", &NVX_HeadBob::sideBobAmount)
        .field("walkStepLength", &NVX_HeadBob::walkStepLength)
        .field("runStepLength", &NVX_HeadBob::runStepLength)
        .field("blendSpeed", &NVX_HeadBob::blendSpeed)
        .field("footstepSource", &NVX_HeadBob::footstepSource)
        .field("footstepClip", &NVX_HeadBob::footstepClip)
        .field("walkStepVolume", &NVX_HeadBob::walkStepVolume)
        .field("runStepVolume", &NVX_HeadBob::runStepVolume)
        .field("pitchVariation", &NVX_HeadBob::pitchVariation)
        .field("bobCycle", &NVX_HeadBob::bobCycle)
        .field("stepCount", &NVX_HeadBob::stepCount)
        .field("currentAmount", &NVX_HeadBob::currentAmount)
        .field("applied", &NVX_HeadBob::applied);
}
