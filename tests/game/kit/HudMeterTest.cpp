#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "game/inventory/NVX_PlayerHealth.h"
#include "game/kit/NVX_HudMeter.h"

using namespace eng;

namespace {

const char* kScene = R"(
objects:
  - name: Canvas
    components:
      - Canvas: {}
    children:
      - name: Health
        components:
          - Image: {type: Filled}
          - NVX_HudMeter: {className: NVX_PlayerHealth, fieldName: Health, maxValue: 100}
  - name: Player
    components:
      - NVX_PlayerHealth: {Health: 80, maxHealth: 100}
)";

struct HudMeter : ::testing::Test {
    LogCapture log;
    Engine engine;
    Image* bar = nullptr;
    void SetUp() override {
        ASSERT_TRUE(engine.LoadSceneFromText(kScene, "Hud")) << log.Dump();
        bar = Find("Canvas/Health")->GetComponent<Image>();
        engine.Frame(1 / 60.f);
    }
};

TEST_F(HudMeter, FillsWithTheShareAndFollowsChanges) {
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.8f);
    Find("Player")->GetComponent<NVX_PlayerHealth>()->TakeDamage(50);
    engine.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.3f);
    EXPECT_LT(bar->color.r, 0.75f);   // redder the emptier
}

TEST_F(HudMeter, EmptyWithoutAPlayerAndBackWithTheNextOne) {
    Destroy(Find("Player"));
    engine.Frame(1 / 60.f);
    engine.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);
    GameObject* next = engine.CreateObject("Player");
    next->AddComponent<NVX_PlayerHealth>()->SetHealth(60);
    engine.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.6f);
}

TEST_F(HudMeter, AnUnknownClassOrFieldIsReportedOnceAndShowsEmpty) {
    struct Case {
        const char *cls, *field, *line;
    };
    for (Case c : {Case{"NoSuchThing", "Health", "there is no class NoSuchThing"},
                   Case{"NVX_PlayerHealth", "Stamina", "NVX_PlayerHealth has no field Stamina"}}) {
        SetUp();
        auto* meter = Find("Canvas/Health")->GetComponent<NVX_HudMeter>();
        meter->className = c.cls;
        meter->fieldName = c.field;
        meter->GetPlayer();
        engine.RunFrames(5, 1 / 60.f);
        EXPECT_FLOAT_EQ(bar->fillAmount, 0) << c.cls;
        EXPECT_EQ(log.Count(c.line), 1) << log.Dump();
    }
}

}  // namespace
