// The comfort settings put into effect: the picture's grade, the look settings, the head bob,
// the field of view in its safe range, the camera shake.
#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenGrade.h"
#include "engine/scene/Engine.h"
#include "game/accessibility/ComfortSettings.h"
#include "game/kit/CameraShake.h"
#include "game/kit/NVX_HeadBob.h"
#include "game/kit/NVX_MouseZoom.h"
#include "game/menus/PrefKeys.h"
#include "game/weapons/NVX_WeaponsManager.h"

using namespace eng;

namespace {

// The grade's brightness and grain are static and the preferences are shared too, so both are put
// back before and after each test. Otherwise a dark or grainless picture would carry over into
// whatever runs next in the process.
struct ComfortWorld : ::testing::Test {
    Engine engine;
    void SetUp() override {
        Prefs::Reset();
        ScreenGrade::brightness = 1;
        ScreenGrade::grain = true;
    }
    void TearDown() override {
        Prefs::Reset();
        ScreenGrade::brightness = 1;
        ScreenGrade::grain = true;
    }
};

TEST_F(ComfortWorld, SettingsTakeEffectAtOnceAndDefaultsLeaveTheContentAlone) {
    GameObject* player = engine.CreateObject("Player");
    auto* bob = player->AddComponent<NVX_HeadBob>();
    auto* zoom = player->AddComponent<NVX_MouseZoom>();
    auto* cam = engine.CreateObject("Camera")->AddComponent<Camera>();
    zoom->cam = cam;
    // The zoom's resting field of view and the camera's start at 62, playing the part of the value
    // set in the content. It must survive as long as the player has stored none of his own.
    zoom->normal = 62;
    cam->fieldOfView = 62;
    engine.CreateObject("Comfort")->AddComponent<ComfortSettings>();
    engine.RunFrames(2, 0.02f);
    EXPECT_TRUE(bob->useBob);
    EXPECT_EQ(zoom->normal, 62) << "no field of view stored: the content's";
    EXPECT_EQ(ScreenGrade::brightness, 1);
    EXPECT_TRUE(ScreenGrade::grain);

    // Six settings are changed together and given a single frame: each has to be picked up while
    // the game runs, with no restart and no message sent.
    PrefKeys::HeadBob.Set(0);
    PrefKeys::FilmGrain.Set(0);
    PrefKeys::Brightness.Set(1.4f);
    PrefKeys::InvertLook.Set(1);
    PrefKeys::MouseLookSensitivity.Set(2);
    PrefKeys::FieldOfView.Set(75);
    engine.RunFrames(1, 0.02f);
    EXPECT_FALSE(bob->useBob);
    EXPECT_FALSE(ScreenGrade::grain);
    EXPECT_FLOAT_EQ(ScreenGrade::brightness, 1.4f);
    EXPECT_TRUE(Input::System()->lookTuning().invertY);
    EXPECT_FLOAT_EQ(Input::System()->lookTuning().mouse, 2);
    // Both have to change, the value the zoom returns to and the one the camera uses now. If only
    // the camera were set, the zoom would still hold 62 as its normal.
    EXPECT_EQ(zoom->normal, 75);
    EXPECT_EQ(cam->fieldOfView, 75);

    // Out of the safe range: kept to it.
    for (auto [stored, want] : {std::pair{10.0f, 55.0f}, {170.0f, 90.0f}}) {
        // The two pairs mark the ends of the range: a stored 10 gives 55 and a stored 170 gives
        // 90.
        PrefKeys::FieldOfView.Set(stored);
        engine.RunFrames(1, 0.02f);
        EXPECT_EQ(zoom->normal, want);
    }
    PrefKeys::Brightness.Set(9);
    engine.RunFrames(1, 0.02f);
    // Asked through Gamma(), where the limit must hold even for a stored brightness of 9.
    EXPECT_FLOAT_EQ(ScreenGrade::Gamma(), ScreenGrade::kMaxBrightness);

    // Back on: the bob this switched off comes back.
    PrefKeys::HeadBob.Set(1);
    engine.RunFrames(1, 0.02f);
    EXPECT_TRUE(bob->useBob);
}

// A new day's player takes the settings from the day's "GetPlayer"; frames in which neither
// the settings nor the player change search the scene for nothing.
TEST_F(ComfortWorld, ANewDaysPlayerTakesTheSettingsAndQuietFramesSearchNothing) {
    PrefKeys::HeadBob.Set(0);
    PrefKeys::FieldOfView.Set(80);
    // The camera is a child of the player, so destroying the player takes the camera along, as
    // happens between two days.
    auto makePlayer = [&] {
        GameObject* player = engine.CreateObject("Player");
        auto* zoom = player->AddComponent<NVX_MouseZoom>();
        zoom->cam = engine.CreateObject("Camera", player)->AddComponent<Camera>();
        player->AddComponent<NVX_HeadBob>();
        player->AddComponent<NVX_WeaponsManager>();   // as every player's: the zoom binds it
        return player;
    };
    GameObject* first = makePlayer();
    engine.CreateObject("Comfort")->AddComponent<ComfortSettings>();
    engine.RunFrames(2, 0.02f);
    EXPECT_FALSE(first->GetComponent<NVX_HeadBob>()->useBob);
    // Taken after two frames, once the bob and the zoom have been found. The hundred frames after
    // it must not add a single search.
    const size_t searches = engine.scene().searches();
    engine.RunFrames(100, 0.02f);
    EXPECT_EQ(engine.scene().searches(), searches) << "looked for the bob and zoom in quiet frames";

    // A frame runs between the destruction and the new player, so the two do not stand in the
    // scene together.
    Destroy(first);
    engine.RunFrames(1, 0.02f);
    GameObject* next = makePlayer();
    // No preference has changed since the first player, so this message is the only sign that
    // there is a new bob and zoom to set.
    engine.BroadcastToAll("GetPlayer");
    engine.RunFrames(1, 0.02f);
    EXPECT_FALSE(next->GetComponent<NVX_HeadBob>()->useBob) << "the next day's bob is stilled too";
    EXPECT_EQ(next->GetComponent<NVX_MouseZoom>()->normal, 80);
    // Shows that the new bob is remembered as one the setting switched off, for only then can it
    // be handed back.
    PrefKeys::HeadBob.Set(1);
    engine.RunFrames(1, 0.02f);
    EXPECT_TRUE(next->GetComponent<NVX_HeadBob>()->useBob) << "and handed back";
}

// The grade is a curve with fixed ends: 0 and 1 stay put while the tones between them move, up for
// a brightness above 1 and down for one below it. At exactly 1 a tone comes back unchanged.
TEST_F(ComfortWorld, TheBrightnessGradeLiftsShadowsAndKeepsBlackAndWhite) {
    ScreenGrade::brightness = 1;
    EXPECT_FLOAT_EQ(ScreenGrade::Apply(0.2f), 0.2f);
    ScreenGrade::brightness = 1.6f;
    EXPECT_GT(ScreenGrade::Apply(0.2f), 0.3f);
    EXPECT_FLOAT_EQ(ScreenGrade::Apply(0), 0);
    EXPECT_FLOAT_EQ(ScreenGrade::Apply(1), 1);
    ScreenGrade::brightness = 0.6f;
    EXPECT_LT(ScreenGrade::Apply(0.2f), 0.1f);
    // NaN compares false with both limits, so a plain clamp would pass it on and spoil the whole
    // picture. Gamma() has to answer with the neutral 1.
    ScreenGrade::brightness = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(ScreenGrade::Gamma(), 1);
}

TEST_F(ComfortWorld, CameraShakeJoltsAndSettlesAndStaysStillWhenSwitchedOff) {
    GameObject* holder = engine.CreateObject("CamHolder");
    holder->transform().SetLocalPosition({0, 1.6f, 0});
    auto* shake = engine.CreateObject("Player")->AddComponent<CameraShake>();
    shake->target = holder;
    engine.RunFrames(1, 0.02f);
    shake->Shake(2);
    float most = 0;
    for (int k = 0; k < 10; ++k) {
        // The largest offset over 0.2 s is kept, because in a single frame the shake may happen to
        // pass close to the resting place.
        engine.RunFrames(1, 0.02f);
        most = std::max(most, glm::length(holder->transform().localPosition() - Vec3(0, 1.6f, 0)));
    }
    EXPECT_GT(most, 0.02f);
    // After 1.2 s more the holder must be back at its own height of 1.6, not at zero and not at
    // some offset that would add up from shake to shake.
    engine.RunFrames(60, 0.02f);
    EXPECT_NEAR(glm::length(holder->transform().localPosition() - Vec3(0, 1.6f, 0)), 0, 1e-5) << "settled where it was";

    PrefKeys::CameraShake.Set(0);
    // The call is still made with the setting off, as the game's callers would make it; the holder
    // just must not move.
    shake->Shake(2);
    engine.RunFrames(5, 0.02f);
    EXPECT_NEAR(glm::length(holder->transform().localPosition() - Vec3(0, 1.6f, 0)), 0, 1e-6);
}

}  // namespace
