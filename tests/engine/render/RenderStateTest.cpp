/*
 * Runs the engine headless and checks the state that decides what would be drawn: quality levels,
 * fog settings, particles, draw counts and screenshots. Tests that need drawing or simulation set
 * up components, advance the engine with Frame and then read the result from the component or from
 * RenderSystem. QualitySettings and RenderSettings are reached without an object, so their values
 * are shared by everything in the process. Refused input is checked twice where it matters: the
 * old value stays, and LogCapture holds the reason.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Engine.h"

using namespace eng;

TEST(QualityTest, SwitchingLevelsTakesTheirSettings) {
    // Declared before the engine, so it is destroyed after it.
    LogCapture log;
    Engine engine;
    ASSERT_EQ(QualitySettings::names().size(), 6u);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kDefaultLevel);
    for (int i = 0; i < QualitySettings::levelCount(); ++i) {
        ASSERT_TRUE(QualitySettings::SetQualityLevel(i, true));
        EXPECT_EQ(QualitySettings::GetQualityLevel(), i);
        const QualityLevel& l = QualitySettings::level(i);
        EXPECT_EQ(QualitySettings::antiAliasing(), l.antiAliasing);
        EXPECT_EQ(QualitySettings::shadowCascades(), l.shadowCascades);
        EXPECT_EQ(QualitySettings::skinWeights(), l.skinWeights);
        EXPECT_EQ(QualitySettings::vSyncCount(), l.vSyncCount);
    }
    // Without the expensive changes the anti-aliasing stays.
    QualitySettings::SetQualityLevel(5, true);
    // Level 5's value is remembered, because the next call changes the level without the expensive
    // part.
    int aa = QualitySettings::antiAliasing();
    QualitySettings::SetQualityLevel(0, false);
    EXPECT_EQ(QualitySettings::antiAliasing(), aa);
    EXPECT_EQ(QualitySettings::shadowCascades(), QualitySettings::level(0).shadowCascades);
    // Bad values are refused and change nothing.
    EXPECT_FALSE(QualitySettings::SetQualityLevel(6));
    // With six levels the valid range is 0 to 5, so 6 and -1 are the nearest values outside it.
    // The level stays at 0 from the switch above.
    EXPECT_FALSE(QualitySettings::SetQualityLevel(-1));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_TRUE(log.Contains("there is no quality level 6"));
    // Pairs each setter with its getter, so one loop can check them all.
    struct Setter {
        bool (*set)(int);
        int good, bad;
        int (*get)();
    };
    const Setter setters[] = {
        {QualitySettings::SetAntiAliasing, 8, 3, QualitySettings::antiAliasing},
        {QualitySettings::SetMasterTextureLimit, 2, 4, QualitySettings::masterTextureLimit},
        {QualitySettings::SetSkinWeights, 4, 3, QualitySettings::skinWeights},
        {QualitySettings::SetVSyncCount, 0, 5, QualitySettings::vSyncCount},
        {QualitySettings::SetShadowCascades, 4, 3, QualitySettings::shadowCascades},
    };
    // The good value goes in first; reading it back after the bad one shows that the refusal left
    // it alone.
    for (auto& s : setters) {
        EXPECT_TRUE(s.set(s.good));
        EXPECT_FALSE(s.set(s.bad));
        EXPECT_EQ(s.get(), s.good);
    }
    // The share of the screen the scene is drawn at: from a quarter to all of it.
    EXPECT_TRUE(QualitySettings::SetRenderScale(0.6f));
    // NaN needs its own case: every ordered comparison with it is false, so a test for "too small
    // or too large" alone would let it through.
    for (float bad : {0.0f, 0.2f, 1.5f, std::nanf("")}) EXPECT_FALSE(QualitySettings::SetRenderScale(bad)) << bad;
    EXPECT_EQ(QualitySettings::renderScale(), 0.6f);
    EXPECT_TRUE(log.Contains("renderScale cannot be"));
    // Choosing a level also overwrites what was set by hand: the 0.6 from above becomes 1.0.
    QualitySettings::SetQualityLevel(QualitySettings::kDefaultLevel);
    EXPECT_EQ(QualitySettings::renderScale(), 1.0f) << "the default level draws the scene at the screen's size";
}

TEST(RenderStateTest, SceneSettingsSetTheFogAndANewSceneResetsIt) {
    LogCapture log;
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneFromText(R"(
settings:
  render: {fog: true, fogColor: [0.1, 0.1, 0.12], fogStartDistance: 6.125, fogEndDistance: 20, ambientLight: [0.05, 0.05, 0.06]}
objects: []
)", "Foggy"));
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 6.125f);
    // Fog grows linearly between the two distances: (13.0625 - 6.125) / (20 - 6.125) = 6.9375 /
    // 13.875 = 0.5. At 40 the same sum would give about 2.4, so the amount is capped at 1.
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(13.0625f), 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::FogAmount(40), 1.0f);
    EXPECT_EQ(RenderSettings::ambientLight, Color(0.05f, 0.05f, 0.06f));

    // A bad render setting does not stop the scene from loading. The valid fog: true beside it is
    // not applied either.
    ASSERT_TRUE(engine.LoadSceneFromText("settings:\n  render: {fog: true, fogEndDistance: near}\nobjects: []\n", "Bad"));
    EXPECT_FALSE(RenderSettings::fog);   // reset for the new scene; the bad entry changes nothing
    EXPECT_TRUE(log.Contains("render setting fogEndDistance"));
}

TEST(RenderStateTest, ParticlesAreEmittedSimulatedAndDie) {
    Engine engine;
    GameObject* g = engine.CreateObject("Muzzle");
    auto* p = g->AddComponent<ParticleEmitter>();
    EXPECT_TRUE(p->isPlaying());   // plays on enable
    // Stopping and clearing removes anything emitted on enable, so the 7 particles counted below
    // come from Emit alone, which works on a stopped emitter.
    p->Stop();
    p->Clear();
    p->startLifetime = 0.5f;
    p->startSpeed = 2;
    p->startColor = Color(1, 0.5f, 0);
    p->Emit(7);
    EXPECT_EQ(p->particleCount(), 7);
    engine.Frame(0.25f);
    ASSERT_EQ(p->particleCount(), 7);
    for (auto& q : p->particles()) {
        EXPECT_NEAR(glm::length(q.position), 0.5f, 1e-4f);   // 2 units a second for 0.25 s
        EXPECT_GT(q.position.z, 0);                          // out along the forward cone
        EXPECT_EQ(q.color, Color(1, 0.5f, 0));
    }
    // The age is now 0.25 + 0.3 = 0.55 s, past the 0.5 s lifetime.
    engine.Frame(0.3f);
    EXPECT_EQ(p->particleCount(), 0);

    p->emissionRate = 20;
    p->loop = false;
    p->duration = 0.5f;
    // Longer than the whole run, so no particle dies and the count equals the number emitted.
    p->startLifetime = 10;
    p->Play();
    // One second in all, twice the duration, so the second half must add nothing.
    for (int i = 0; i < 10; ++i) engine.Frame(0.1f);
    EXPECT_EQ(p->particleCount(), 10);   // 20 a second for half a second
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying());         // until its particles are gone
    p->maxParticles = 12;
    // Ten are alive and the limit is 12, so the count rises by two, not by a hundred.
    p->Emit(100);
    EXPECT_EQ(p->particleCount(), 12);
}

TEST(RenderStateTest, NullBackendCountsWhatWouldBeDrawn) {
    LogCapture log;
    Engine engine;
    // The unchecked cast relies on the engine running with the null backend here.
    auto& backend = static_cast<NullRenderBackend&>(RenderSystem::Current()->backend());
    GameObject* camObj = engine.CreateObject("Camera");
    camObj->AddComponent<Camera>();
    auto* blur = camObj->AddComponent<ImageEffect>();
    // Kept off for the first frame so that it adds nothing to the first draw count.
    blur->SetEnabled(false);
    GameObject* table = engine.CreateObject("Table");
    auto* r = table->AddComponent<MeshRenderer>();
    r->mesh = MeshRef::Named("table");
    r->materials = {MaterialRef::Named("wood"), MaterialRef::Named("metal")};
    r->SetEmission(Color(1, 0, 0));
    GameObject* laser = engine.CreateObject("Laser");
    auto* line = laser->AddComponent<LineRenderer>();
    // Two points have the indices 0 and 1, so index 2 below is the first one outside.
    line->SetPositionCount(2);
    line->SetPosition(1, Vec3(0, 0, 5));
    line->SetPosition(2, Vec3(0));   // outside: refused
    EXPECT_TRUE(log.Contains("point 2 is outside the line of 2 points"));
    engine.Frame(0.1f);
    EXPECT_EQ(backend.drawCalls(), 3);   // two materials and the line
    const auto& list = RenderSystem::Current()->drawList();
    // The mesh is listed once for each material, in the order of the materials; the line is
    // counted as a draw call but is not in this list.
    ASSERT_EQ(list.meshes.size(), 2u);
    EXPECT_EQ(list.meshes[0].color, MaterialRef::Named("wood")->color);
    EXPECT_EQ(list.meshes[1].emission, Color(1, 0, 0));

    // The table is inactive and the laser, though still active, is on no layer the camera sees,
    // which leaves 0 + 0 + 1 draw calls.
    blur->SetEnabled(true);
    table->SetActive(false);
    camObj->GetComponent<Camera>()->cullingMask = 0;   // sees no layer
    engine.Frame(0.1f);
    EXPECT_EQ(backend.drawCalls(), 1);   // only the image effect
    EXPECT_EQ(RenderSystem::Current()->views()[0].effects.size(), 1u);
}

TEST(RenderStateTest, ScreenshotHeadlessWritesNothing) {
    LogCapture log;
    Engine engine;
    std::string path = ::testing::TempDir() + "/Image 8.png";
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot(path, 4));
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_TRUE(log.Contains("nothing is drawn headless"));
    // This refusal has a message of its own, so the name is judged even where no picture could be
    // taken.
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot("../../escape.png"));
    EXPECT_TRUE(log.Contains("is not a file name for a screenshot"));
}
