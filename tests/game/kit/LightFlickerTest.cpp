/*
 * Loads a small lamp scene and watches, frame by frame, how the flicker drives the light's
 * intensity and the bulb's emission together. The intensity found on the light is its full level,
 * here 2, and the flicker's level scales it down. The limits checked below are therefore fractions
 * of 2.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Engine.h"
#include "game/kit/NVX_LightFlicker.h"

using namespace eng;

namespace {

const char* kScene = R"(
objects:
  - name: Lamp
    components:
      - Light: {intensity: 2}
      - NVX_LightFlicker: {glow: Lamp/Bulb, burstsPerMinute: 30, lowest: 0.05, shimmer: 0.1, seed: 7}
    children:
      - name: Bulb
        components:
          - MeshRenderer: {mesh: Sphere, useEmission: true, emission: [1, 0.8, 0.4]}
)";

struct LightFlicker : ::testing::Test {
    LogCapture log;
    Engine engine;
    Light* light = nullptr;
    NVX_LightFlicker* flicker = nullptr;
    MeshRenderer* bulb = nullptr;
    void SetUp() override {
        ASSERT_TRUE(engine.LoadSceneFromText(kScene, "Flicker")) << log.Dump();
        light = Find("Lamp")->GetComponent<Light>();
        flicker = Find("Lamp")->GetComponent<NVX_LightFlicker>();
        bulb = Find("Lamp/Bulb")->GetComponent<MeshRenderer>();
    }
};

TEST_F(LightFlicker, ShimmersNearFullAndNowAndThenNearlyGoesOut) {
    float lowest = 2, highest = 0;
    int bursts = 0;
    bool was = false;
    for (int i = 0; i < 60 * 60; ++i) {
        engine.Frame(1 / 60.f);
        lowest = std::min(lowest, light->intensity);
        highest = std::max(highest, light->intensity);
        // Counts the frame in which a burst begins, so a burst lasting many frames counts once.
        if (flicker->inBurst && !was) ++bursts;
        was = flicker->inBurst;
        // Outside a burst the shimmer of 0.1 may take off a tenth at most: 2 * 0.9 = 1.8.
        if (!flicker->inBurst) ASSERT_GE(light->intensity, 2 * 0.9f - 1e-4f);
        ASSERT_NEAR(bulb->emission.r, flicker->level, 1e-5f);   // the bulb follows the light
    }
    EXPECT_LE(highest, 2);
    EXPECT_LT(lowest, 2 * 0.3f);
    EXPECT_GE(lowest, 2 * 0.05f - 1e-4f);
    EXPECT_GT(bursts, 10);   // about 30 a minute
    EXPECT_LT(bursts, 60);
}

TEST_F(LightFlicker, AnotherWritersIntensityIsTheNewLevel) {
    engine.RunFrames(30, 1 / 60.f);
    light->intensity = 0.5f;   // a weak battery, say
    for (int i = 0; i < 120; ++i) {
        engine.Frame(1 / 60.f);
        ASSERT_LE(light->intensity, 0.5f + 1e-5f);
    }
}

TEST_F(LightFlicker, SwitchedOffTheLightIsSteadyAtItsLevel) {
    engine.RunFrames(200, 1 / 60.f);
    // No frame follows, so switching off must itself restore the full intensity and emission,
    // wherever the flicker stood.
    flicker->SetEnabled(false);
    EXPECT_FLOAT_EQ(light->intensity, 2);
    EXPECT_FLOAT_EQ(bulb->emission.r, 1);
}

}  // namespace
