/*
 * Follows a flashlight through drawing, lighting, draining and putting away, checking the light,
 * the flicker behaviour, the sounds and the battery at chosen moments. Input comes either from the
 * scripted button or from direct calls to DrawFlashlight and PutdownFlashlight, and frames then
 * carry the timed steps forward. Most expectations rest on the lengths and the drain rate set in
 * the scene text.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Light.h"
#include "engine/scene/Engine.h"
#include "game/kit/NVX_Flashlight.h"

using namespace eng;

namespace {

// Stands in for the flicker behaviour on the light's object.
class FlFlicker : public Behaviour {
    ENG_CLASS(FlFlicker, Behaviour)
public:
    // Does nothing, as the tests look only at whether the behaviour is enabled.
    void Update() override {}
};
ENG_REGISTER(FlFlicker)
void FlFlicker::Bind(ClassBuilder<FlFlicker>& c) { (void)c; }

const char* kScene = R"(
objects:
  - name: Camera
    components:
      - AudioSource: {playOnAwake: false}
    children:
      - name: Flashlight
        components:
          - NVX_Flashlight:
              hasFlashlight: true
              currentHealth: 100
              maxHealth: 100
              decreaseSpeed: 2
              DrawLenght: 0.85
              UndrawLenght: 0.4
              useFlickering: true
              flickerBehaviour: Camera/Flashlight/Light
              Sounds: {sfx_Draw: FlClick, sfx_Undraw: FlClack, sfx_Volume: 0.5, sfx_audioSource: Camera}
        children:
          - name: Light
            components:
              - Light: {type: Spot, intensity: 2, range: 20, spotAngle: 50}
              - FlFlicker: {}
)";

struct Flashlight : ::testing::Test {
    LogCapture log;
    Engine engine;
    NVX_Flashlight* torch = nullptr;
    Light* light = nullptr;
    FlFlicker* flicker = nullptr;

    void SetUp() override {
        // The clips are registered before the scene loads because the scene text refers to them by
        // name.
        for (const char* n : {"FlClick", "FlClack"})
            Assets::Add(AudioClip::kAssetKind, n, AudioClip::Create(n, 1, 8000, std::vector<float>(800, 0.2f)));
        ASSERT_TRUE(engine.LoadSceneFromText(kScene, "Flashlight")) << log.Dump();
        torch = Find("Camera/Flashlight")->GetComponent<NVX_Flashlight>();
        light = Find("Camera/Flashlight/Light")->GetComponent<Light>();
        flicker = Find("Camera/Flashlight/Light")->GetComponent<FlFlicker>();
        engine.Frame(1 / 60.f);
    }
    void Run(float s) { engine.RunFrames(int(s * 60 + 0.5f), 1 / 60.f); }
    // Reads the Camera's source, which the scene names as sfx_audioSource, and gives the clip
    // names in the order the source lists them.
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (auto& v : Find("Camera")->GetComponent<AudioSource>()->oneShots()) out.push_back(v.clip->name);
        return out;
    }
};

TEST_F(Flashlight, StartsDark) {
    EXPECT_FALSE(light->enabled());
    EXPECT_FALSE(torch->lightOn);
    EXPECT_FALSE(torch->usingFlashlight);
}

TEST_F(Flashlight, TheButtonDrawsItAndTheLightComesOnBeforeTheDrawEnds) {
    Input::Script().Tap("Flashlight");
    engine.Frame(1 / 60.f);
    EXPECT_TRUE(torch->usingFlashlight);
    EXPECT_TRUE(torch->Animations.state_Draw);
    EXPECT_EQ(Played(), std::vector<std::string>{"FlClick"});
    // The light is due 0.35 s before the 0.85 s draw ends, at 0.5 s. With the tap's own frame this
    // stops at 28 frames, about 0.47 s, and the next run goes to 0.57 s.
    Run(0.85f - 0.35f - 0.05f);
    EXPECT_FALSE(light->enabled());
    Run(0.1f);
    EXPECT_TRUE(light->enabled());
    EXPECT_TRUE(torch->lightOn);
    // The draw state is already cleared when the light is on, without waiting for the whole
    // DrawLenght.
    EXPECT_FALSE(torch->Animations.state_Draw);
    EXPECT_TRUE(flicker->enabled());
}

TEST_F(Flashlight, TheButtonAgainPutsItAwayAndTheLightGoesAfterASecond) {
    torch->DrawFlashlight();
    Run(1);
    ASSERT_TRUE(light->enabled());
    Input::Script().Tap("Flashlight");
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(torch->usingFlashlight);
    EXPECT_TRUE(torch->Animations.state_Undraw);
    // Two timers run from the same tap: the arms finish after 0.4 s and the light goes out after 1
    // s. The checks fall at about 0.47 s and 1.07 s.
    Run(0.45f);
    EXPECT_FALSE(torch->Animations.state_Undraw);   // the arms are away at UndrawLenght
    EXPECT_TRUE(light->enabled());
    Run(0.6f);
    EXPECT_FALSE(light->enabled());
    EXPECT_FALSE(flicker->enabled());
    EXPECT_EQ(Played().back(), "FlClack");
}

TEST_F(Flashlight, TheButtonDoesNothingUntilThePlayerHasIt) {
    torch->hasFlashlight = false;
    Input::Script().Tap("Flashlight");
    // Long enough for a draw to have lit the light, so darkness here means that the draw never
    // began.
    Run(1.5f);
    EXPECT_FALSE(torch->usingFlashlight);
    EXPECT_FALSE(light->enabled());
}

TEST_F(Flashlight, WithoutFlickeringTheFlickerStaysOff) {
    torch->useFlickering = false;
    // Switched off by hand first, so the last check shows that lighting the torch does not enable
    // it.
    flicker->SetEnabled(false);
    torch->DrawFlashlight();
    Run(1);
    EXPECT_TRUE(light->enabled());
    EXPECT_FALSE(flicker->enabled());
}

TEST_F(Flashlight, TheBatteryRunsDownOnlyWhileTheLightIsOn) {
    Run(5);
    EXPECT_FLOAT_EQ(torch->currentHealth, 100);
    torch->DrawFlashlight();
    Run(0.5f);   // lit from 0.5 s on
    const float lit = torch->currentHealth;
    Run(10);
    // The drain is decreaseSpeed per second, so ten seconds cost 20.
    EXPECT_NEAR(lit - torch->currentHealth, 2 * 10, 0.1f);
    torch->PutdownFlashlight();
    // The light outlasts the put-away by a second, so the resting charge is read only after 1.5 s.
    Run(1.5f);
    const float off = torch->currentHealth;
    Run(5);
    EXPECT_FLOAT_EQ(torch->currentHealth, off);
}

TEST_F(Flashlight, AboveAQuarterFullBrightBelowItDimmerAndWavering) {
    torch->DrawFlashlight();
    Run(1);
    EXPECT_FLOAT_EQ(light->intensity, 2);
    // Gives 27, which half a second of drain at 2 a second brings down to 26, still over the limit
    // of 25.
    torch->currentHealth = 26 + 2 * 0.5f;
    Run(0.5f);
    EXPECT_FLOAT_EQ(light->intensity, 2);   // still above a quarter

    torch->currentHealth = 12.5f;   // half of a quarter
    std::set<float> seen;
    for (int i = 0; i < 30; ++i) {
        engine.Frame(1 / 60.f);
        // The brightness cap scales with the charge below a quarter: 12.5 / 25 = 0.5, so at most
        // half of 2. Draining only lowers the cap, so the first bound holds for the whole loop.
        EXPECT_LE(light->intensity, 2 * 0.5f + 1e-4f);
        EXPECT_GT(light->intensity, 0);
        seen.insert(light->intensity);
    }
    EXPECT_GT(seen.size(), 10u);
}

TEST_F(Flashlight, AnEmptyBatteryGivesNoLightAndStaysAtZero) {
    torch->DrawFlashlight();
    Run(1);
    torch->currentHealth = 1;
    Run(2);
    EXPECT_FLOAT_EQ(torch->currentHealth, 0);
    EXPECT_FLOAT_EQ(light->intensity, 0);
    // An empty battery takes the intensity to zero but leaves the torch switched on, so Recharge
    // brings the light back without a new draw.
    EXPECT_TRUE(torch->lightOn);
    torch->Recharge();
    engine.Frame(1 / 60.f);
    // The frame after the recharge already drains 2 / 60, about 0.03, hence the tolerance.
    EXPECT_NEAR(torch->currentHealth, 100, 0.1f);
    EXPECT_FLOAT_EQ(light->intensity, 2);
}

TEST_F(Flashlight, AnOutOfRangeBatteryIsKeptWithinItsLimits) {
    // NaN fails both comparisons below, so passing them also shows that it was replaced by a real
    // number.
    for (float v : {250.0f, -40.0f, std::nanf("")}) {
        torch->currentHealth = v;
        engine.Frame(1 / 60.f);
        EXPECT_GE(torch->currentHealth, 0) << v;
        EXPECT_LE(torch->currentHealth, 100) << v;
    }
}

TEST_F(Flashlight, APutAwayDuringTheDrawKeepsItDark) {
    torch->DrawFlashlight();
    Run(0.2f);
    // At 0.2 s the light is still pending, due at 0.5 s. Putting the torch away must cancel it, or
    // it would come on with the torch already gone.
    torch->PutdownFlashlight();
    Run(2);
    EXPECT_FALSE(light->enabled());
    EXPECT_FALSE(torch->usingFlashlight);
    EXPECT_FALSE(torch->switching());
}

}  // namespace
