#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderSettings.h"
#include "engine/scene/Engine.h"
#include "game/daycycle/FogWhileEnabled.h"

using namespace eng;

namespace {

struct FogWhileEnabledTest : ::testing::Test {
    LogCapture log;
    std::unique_ptr<Engine> engine;

    void SetUp() override { engine = std::make_unique<Engine>(); }
    void TearDown() override { engine.reset(); }
    // The house's indoor fog and an outdoor view's fog, switched off until the view comes.
    void Load(const std::string& air, bool activeAtStart = false) {
        std::string scene = R"(
settings:
  render: {fog: true, fogColor: [0.1, 0.1, 0.2], fogMode: Linear, fogStartDistance: 2.5, fogEndDistance: 17}
objects:
  - name: Outdoors
    active: )" + std::string(activeAtStart ? "true" : "false") + R"(
    components:
      - FogWhileEnabled: )" + air + R"(
)";
        ASSERT_TRUE(engine->LoadSceneFromText(scene, "Fog")) << log.Dump();
        engine->Frame(1 / 60.f);
    }
    GameObject* Outdoors() {
        for (GameObject* g : engine->scene().objects())
            if (!g->IsDestroyed() && g->name() == "Outdoors") return g;
        return nullptr;
    }
    static void ExpectOutdoors(const char* when) {
        EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 12) << when;
        EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 90) << when;
        EXPECT_FLOAT_EQ(RenderSettings::fogColor.b, 0.4f) << when;
    }
    static void ExpectIndoors(const char* when) {
        EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 2.5f) << when;
        EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 17) << when;
        EXPECT_FLOAT_EQ(RenderSettings::fogColor.b, 0.2f) << when;
    }
};

// Whichever way the outdoor view ends (switched off, its behaviour disabled, destroyed), the
// indoor fog comes back; switched on twice, it still restores the indoor fog, not its own.
TEST_F(FogWhileEnabledTest, OwnFogWhileOnAndTheSceneFogBackAfter) {
    for (const char* end : {"inactive", "disabled", "destroyed"}) {
        Load("{fogColor: [0.05, 0.06, 0.4], fogStartDistance: 12, fogEndDistance: 90}");
        ExpectIndoors("before");
        Outdoors()->SetActive(true);
        engine->Frame(1 / 60.f);
        ExpectOutdoors(end);
        Outdoors()->SetActive(false);
        ExpectIndoors(end);
        Outdoors()->SetActive(true);
        ExpectOutdoors(end);
        engine->Frame(1 / 60.f);
        if (std::string(end) == "inactive") Outdoors()->SetActive(false);
        else if (std::string(end) == "disabled") Outdoors()->GetComponent<FogWhileEnabled>()->SetEnabled(false);
        else Destroy(Outdoors());
        engine->Frame(1 / 60.f);
        ExpectIndoors(end);
    }
}

// Made with the scene (the opening's air): the scene's own fog is set after its objects are
// made, and it is that fog, not the engine's default, that comes back.
TEST_F(FogWhileEnabledTest, OnFromTheSceneStartItGivesBackTheScenesOwnFog) {
    Load("{fogColor: [0.05, 0.06, 0.4], fogStartDistance: 12, fogEndDistance: 90}", true);
    ExpectOutdoors("first frame");
    Destroy(Outdoors());
    engine->Frame(1 / 60.f);
    ExpectIndoors("destroyed");
}

TEST_F(FogWhileEnabledTest, AFogThatEndsBeforeItStartsIsRefused) {
    Load("{fogStartDistance: 40, fogEndDistance: 10}");
    Outdoors()->SetActive(true);
    engine->Frame(1 / 60.f);
    ExpectIndoors("refused");
    EXPECT_TRUE(log.Contains("the fog must end beyond its start"));
    Outdoors()->SetActive(false);
    ExpectIndoors("after");
}

}  // namespace
