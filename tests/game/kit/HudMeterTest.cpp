/*
 * Checks that HUD bars find a value source by class name, fill to its share of maxValue and
 * survive the loss and return of the player. A meter binds its source when it receives GetPlayer
 * or when it is shown, and reads the bound source as frames pass. The tests destroy, replace and
 * hide objects between frames to exercise each way of binding.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "game/inventory/NVX_PlayerHealth.h"
#include "game/kit/NVX_Flashlight.h"
#include "game/kit/NVX_HudMeter.h"

using namespace eng;

namespace {

// The two meters differ only in className. The flashlight sits on a child of the player, so the
// battery's source is not on the player object itself.
const char* kScene = R"(
objects:
  - name: Canvas
    components:
      - Canvas: {}
    children:
      - name: Health
        components:
          - Image: {type: Filled}
          - NVX_HudMeter: {className: NVX_PlayerHealth, maxValue: 100}
      - name: Battery
        components:
          - Image: {type: Filled}
          - NVX_HudMeter: {className: NVX_Flashlight, maxValue: 100}
  - name: Player
    components:
      - NVX_PlayerHealth: {Health: 80, maxHealth: 100}
    children:
      - name: Flashlight
        components:
          - NVX_Flashlight: {currentHealth: 40}
)";

struct HudMeter : ::testing::Test {
    LogCapture log;
    Engine engine;
    Image* bar = nullptr;
    void SetUp() override {
        ASSERT_TRUE(engine.LoadSceneFromText(kScene, "Hud")) << log.Dump();
        bar = Find("Canvas/Health")->GetComponent<Image>();
        // The fill is brought up to date by a frame, so one must pass before a test reads the bar.
        engine.Frame(1 / 60.f);
    }
};

TEST_F(HudMeter, FillsWithTheShareAndFollowsChanges) {
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.8f);
    Find("Player")->GetComponent<NVX_PlayerHealth>()->TakeDamage(50);
    engine.Frame(1 / 60.f);
    // 80 - 50 leaves 30 of 100.
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.3f);
    EXPECT_LT(bar->color.r, 0.75f);   // redder the emptier
}

// Between a death and the next day the bars show empty and search nothing; the day's
// "GetPlayer" binds the next player's.
TEST_F(HudMeter, EmptyWithoutAPlayerSearchingNothingAndBackWithTheNextDaysPlayer) {
    Destroy(Find("Player"));
    engine.Frame(1 / 60.f);
    engine.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);
    // Taken once the destruction and the meters' response to it are past, so any search during the
    // next 60 frames shows up as a difference.
    const size_t searches = engine.scene().searches();
    engine.RunFrames(60, 1 / 60.f);
    EXPECT_EQ(engine.scene().searches(), searches) << "the player looked for in every frame";
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);
    GameObject* next = engine.CreateObject("Player");
    next->AddComponent<NVX_PlayerHealth>()->SetHealth(60);
    // Sent after the new player has its health component, because this message is what makes the
    // meter look again.
    engine.BroadcastToAll("GetPlayer");
    engine.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.6f);
}

// The HUD hidden at the death (it hears no "GetPlayer" then) binds the new player as it shows.
TEST_F(HudMeter, AHudHiddenWhenTheNextDayCameShowsThatDaysPlayer) {
    GameObject* canvas = Find("Canvas");
    canvas->SetActive(false);
    Destroy(Find("Player"));
    engine.Frame(1 / 60.f);
    GameObject* next = engine.CreateObject("Player");
    next->AddComponent<NVX_PlayerHealth>()->SetHealth(60);
    engine.BroadcastToAll("GetPlayer");
    engine.Frame(1 / 60.f);
    // The broadcast has already gone by unheard, so the correct fill can come only from the
    // binding done on activation.
    canvas->SetActive(true);
    engine.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.6f);
}

TEST_F(HudMeter, TheBatteryBarShowsTheFlashlightsCharge) {
    Image* battery = Find("Canvas/Battery")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(battery->fillAmount, 0.4f);
    // The flashlight has not been drawn, so nothing drains before the bar is read and it can be
    // exactly full.
    Find("Player/Flashlight")->GetComponent<NVX_Flashlight>()->Recharge();
    engine.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(battery->fillAmount, 1);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.8f) << "each bar its own source";
}

TEST_F(HudMeter, AnUnknownClassOrOneThatShowsNoMeterIsReportedOnceAndShowsEmpty) {
    struct Case {
        const char *cls, *line;
    };
    // The first name belongs to no class; the second is a real class that offers no value to show.
    // Each has its own message, so one log serves both cases.
    for (Case c : {Case{"NoSuchThing", "there is no class NoSuchThing"}, Case{"Image", "Image shows no meter"}}) {
        SetUp();
        auto* meter = Find("Canvas/Health")->GetComponent<NVX_HudMeter>();
        meter->className = c.cls;
        // The class name was changed after loading, so the lookup has to be asked for again. The
        // five frames then show that the report is not repeated.
        meter->GetPlayer();
        engine.RunFrames(5, 1 / 60.f);
        EXPECT_FLOAT_EQ(bar->fillAmount, 0) << c.cls;
        EXPECT_EQ(log.Count(c.line), 1) << log.Dump();
    }
}

}  // namespace
