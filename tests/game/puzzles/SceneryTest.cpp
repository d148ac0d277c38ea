/*
 * Runs small scenery behaviours inside a real Engine and checks what they leave on the components
 * beside them, such as light intensity, line points, colours, scale and log lines. Each test
 * builds its objects by hand, steps the engine in fixed frames and reads the results back. Where a
 * behaviour needs its settings before it starts, the object is switched off, filled in and then
 * switched on. Objects that remove themselves are looked up by name afterwards, since their
 * component pointers no longer hold.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/inventory/NVX_UIFade.h"
#include "game/puzzles/FadeInOutAdvanced.h"
#include "game/puzzles/Laser.h"
#include "game/puzzles/LightAnimation.h"
#include "game/puzzles/LightRays.h"
#include "game/puzzles/OnProjectorOn.h"
#include "game/puzzles/ParticlesAutoColor.h"
#include "game/puzzles/RandomSound.h"
#include "game/puzzles/ScaleUpDown.h"
#include "game/puzzles/SetAnimation.h"

using namespace eng;

namespace {

// 1/64 s is exact in binary floating point, so adding up frame times brings in no rounding drift.
constexpr float kDt = 0.015625f;

struct Scenery : ::testing::Test {
    LogCapture log;
    Engine engine;
    // Rounds to the nearest whole frame: 0.1 s is 6.4 frames, so 6 run; 1 s is exactly 64.
    void Run(float s) { engine.RunFrames(int(s / kDt + 0.5f), kDt); }
};

TEST_F(Scenery, TheFlickerDipsBelowItsStartAndItsGlowFollows) {
    GameObject* g = engine.CreateObject("Lamp");
    auto* light = g->AddComponent<Light>();
    light->intensity = 2;
    auto* shade = engine.CreateObject("Shade")->AddComponent<MeshRenderer>();
    shade->SetEmission(Color(1, 0.5f, 0.2f, 1));
    // The component is added while the lamp is off, so EmissiveObjects is filled before
    // activation. The two checks after SetActive(true) run without a frame between, so the shades
    // must be collected during activation itself.
    g->SetActive(false);
    auto* flicker = g->AddComponent<LightAnimation>();
    flicker->EmissiveObjects = {Ref<MeshRenderer>(shade)};
    g->SetActive(true);
    EXPECT_TRUE(flicker->objectsAdded);
    EXPECT_FLOAT_EQ(flicker->startColor.g, 0.5f);
    float lowest = 2, highest = 0;
    // 200 frames are a little over three seconds, long enough to collect the extremes of the
    // flicker.
    for (int i = 0; i < 200; ++i) {
        engine.Frame(kDt);
        lowest = std::min(lowest, light->intensity);
        highest = std::max(highest, light->intensity);
        const float k = LightAnimation::LinearToGamma(light->intensity);
        // The shade's red starts at 1, so its scaled glow should be the gamma value of the
        // intensity itself, within a loose tolerance.
        EXPECT_NEAR(shade->EffectiveEmission().r, k, 0.2f);
    }
    EXPECT_LE(highest, 2.0001f);
    // The dip is bounded at a tenth of the starting intensity: 2 less 0.2 is 1.8, with a little
    // room for rounding.
    EXPECT_GE(lowest, 1.8f - 1e-4f);
    EXPECT_LT(lowest, 1.99f) << "it dips";

    // With no dip depth it holds its start; with no shades only the light is touched.
    GameObject* h = engine.CreateObject("Steady");
    h->AddComponent<Light>()->intensity = 1;
    h->SetActive(false);
    h->AddComponent<LightAnimation>()->_randomIntensity = 0;
    h->SetActive(true);
    Run(2);
    EXPECT_FLOAT_EQ(h->GetComponent<Light>()->intensity, 1);
    EXPECT_FALSE(h->GetComponent<LightAnimation>()->objectsAdded);
    // The sRGB curve gives 1.055 * 0.5^(1/2.4) - 0.055, about 0.7354.
    EXPECT_NEAR(LightAnimation::LinearToGamma(0.5f), 0.7354f, 1e-3f);
}

TEST_F(Scenery, TheLaserStopsAtTheFirstHitOrRunsFiveThousandUnits) {
    GameObject* g = engine.CreateObject("Laser");
    g->transform().SetPosition({0, 1, 0});
    auto* line = g->AddComponent<LineRenderer>();
    g->AddComponent<Laser>();
    engine.Frame(kDt);
    ASSERT_EQ(line->positionCount(), 2);
    // With nothing to hit, the end lies 5000 units along the object's forward axis, +z here, at
    // the laser's own height.
    EXPECT_NEAR(glm::distance(line->GetPosition(1), Vec3(0, 1, 5000)), 0, 1e-2f);
    GameObject* wall = engine.CreateObject("Wall");
    wall->transform().SetPosition({0, 1, 4});
    wall->AddComponent<BoxCollider>()->size = {4, 4, 0.2f};
    Run(0.1f);
    // The wall is centred at z = 4 and is 0.2 thick, so its near face is at 3.9.
    EXPECT_NEAR(line->GetPosition(1).z, 3.9f, 1e-3f);
    EXPECT_NEAR(glm::distance(line->GetPosition(0), Vec3(0, 1, 0)), 0, 1e-5f);
}

TEST_F(Scenery, TheRaysTurnToTheSunAndTakeItsColourOnlyIfThereIsOne) {
    GameObject* rays = engine.CreateObject("Rays");
    rays->transform().SetEulerAngles({0, 10, 0});
    auto* r = rays->AddComponent<MeshRenderer>();
    auto* lr = rays->AddComponent<LightRays>();
    lr->GetColorFromSun = true;
    engine.Frame(kDt);
    EXPECT_NEAR(rays->transform().eulerAngles().y, 10, 1e-3f) << "no sun: as placed";
    EXPECT_FALSE(r->useColor);
    EXPECT_TRUE(lr->noiseOffset.x >= 0 && lr->noiseOffset.x <= 1);
    GameObject* sun = engine.CreateObject("Sun");
    sun->SetTag("Sun");
    sun->transform().SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>()->color = Color(1, 0.8f, 0.6f, 1);
    // A second object is needed because the first has already had its starting frame without a
    // sun.
    GameObject* rays2 = engine.CreateObject("Rays2");
    auto* r2 = rays2->AddComponent<MeshRenderer>();
    rays2->AddComponent<LightRays>()->GetColorFromSun = true;
    engine.Frame(kDt);
    EXPECT_LT(math::Angle(rays2->transform().rotation(), sun->transform().rotation()), 0.01f);
    // Blue is compared because the sun's 0.6 there cannot be mistaken for an untouched white.
    EXPECT_FLOAT_EQ(r2->EffectiveColor().b, 0.6f);
}

TEST_F(Scenery, TheOneShotGoesWhenItsClipIsOverEvenIfItLoops) {
    GameObject* g = engine.CreateObject("Creak");
    auto* src = g->AddComponent<AudioSource>();
    src->playOnAwake = false;
    // A looping source never ends by itself, so the removal has to be timed from the clip's
    // length.
    src->loop = true;
    g->SetActive(false);
    auto* rs = g->AddComponent<RandomSound>();
    rs->sounds = {AudioClipRef::Named("door_creak")};
    g->SetActive(true);
    const float length = AudioClipRef::Named("door_creak")->length();
    // Guards the run of length - 0.1 below, which needs a positive time.
    ASSERT_GT(length, 0.1f);
    engine.Frame(kDt);
    EXPECT_TRUE(src->isPlaying());
    Run(length - 0.1f);
    EXPECT_TRUE(Find("Creak"));
    // Together with the frames before, this passes the clip's end by about 0.1 s.
    Run(0.2f);
    EXPECT_FALSE(Find("Creak"));
    // Created active with an empty list, so it takes the path that logs once and removes the
    // object.
    engine.CreateObject("Mute")->AddComponent<RandomSound>();
    engine.Frame(kDt);
    EXPECT_EQ(log.Count("RandomSound Mute: no sounds; removed"), 1);
    EXPECT_FALSE(Find("Mute"));
}

TEST_F(Scenery, SpeedPulseParticlesProjectorAndPanel) {
    // Speed from the movement; the first frame measures from the origin.
    std::string error;
    auto controller = AnimatorController::Parse("parameters:\n  - {name: Speed, type: float}\nstates:\n  - name: Idle\n", "w", "w.yaml", error);
    ASSERT_TRUE(controller) << error;
    GameObject* walker = engine.CreateObject("Walker");
    walker->transform().SetPosition({1, 0, 0});
    auto* anim = walker->AddComponent<Animator>();
    anim->SetController(controller);
    auto* sa = walker->AddComponent<SetAnimation>();
    engine.Frame(kDt);
    // One unit from the origin in one frame of 1/64 s is a speed of 64.
    EXPECT_NEAR(sa->dispSpeed, 1 / kDt, 1e-2f);
    walker->transform().SetPosition({1, 0, 0.5f});
    engine.Frame(kDt);
    // Half a unit along z gives 32. Measured from the origin again it would be over 70, so the
    // last position must have been kept.
    EXPECT_NEAR(anim->GetFloat("Speed"), 0.5f / kDt, 1e-2f);

    GameObject* pulse = engine.CreateObject("Pulse");
    pulse->AddComponent<ScaleUpDown>();
    // 1.02 s rounds to 65 frames, just past the one-second turning point where the scale peaks at
    // 1.25.
    Run(1.02f);
    EXPECT_NEAR(pulse->transform().localScale().x, 1.25f, 0.02f);
    Run(1);
    EXPECT_NEAR(pulse->transform().localScale().x, 1, 0.02f) << "and back again";

    // Particles: tinted by the sun with their own alpha, or left as they are.
    GameObject* sun = engine.CreateObject("Sun");
    sun->SetTag("Sun");
    sun->AddComponent<Light>()->color = Color(0.9f, 0.7f, 0.5f, 1);
    for (bool useSun : {true, false}) {
        GameObject* dust = engine.CreateObject("Dust");
        dust->SetActive(false);
        auto* p = dust->AddComponent<ParticleEmitter>();
        p->startColor = Color(1, 1, 1, 0.3f);
        // UseSunColor is set before activation because the tint is checked straight after it, with
        // no frame run.
        dust->AddComponent<ParticlesAutoColor>()->UseSunColor = useSun;
        dust->SetActive(true);
        EXPECT_FLOAT_EQ(p->startColor.r, useSun ? 0.9f : 1) << useSun;
        // The sun's alpha is 1, so 0.3 shows that only the colour was taken over.
        EXPECT_FLOAT_EQ(p->startColor.a, 0.3f);
    }

    engine.CreateObject("Projector")->AddComponent<OnProjectorOn>();
    engine.Frame(kDt);
    EXPECT_EQ(log.Count("Projector is On"), 1);

    // One cycle at least, then gone with SelfDestructAfter.
    for (int count : {0, 1}) {
        // A count of 0 and a count of 1 both give a single cycle. The previous panel must be gone
        // before the next pass, since Find goes by name.
        GameObject* panel = engine.CreateObject("Panel");
        panel->AddComponent<CanvasGroup>()->alpha = 0;
        auto* fade = panel->AddComponent<NVX_UIFade>();
        auto* f = panel->AddComponent<FadeInOutAdvanced>();
        f->Count = count;
        f->SelfDestructAfter = true;
        Run(1.1f);
        EXPECT_TRUE(fade->TextIn) << count;
        Run(2);
        EXPECT_TRUE(fade->TextOut) << count;
        // f and fade belong to the panel, so they are read before the run that removes it.
        EXPECT_EQ(f->currentCount, 1);
        Run(1.1f);
        EXPECT_FALSE(Find("Panel")) << count;
    }
}

}  // namespace
