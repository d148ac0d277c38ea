/*
 * Destroys objects that carry a RespawnOnDestroy component and checks when a copy of their
 * template takes their place. A single destroyed object is replaced, while one that goes with its
 * parent or its scene is not. The template's object is called FreshVase, unlike the Vase it
 * replaces, so a lookup by name tells the copy from the original.
 */
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/SceneFile.h"
#include "game/daycycle/RespawnOnDestroy.h"

using namespace eng;

namespace {

const char* kScene = R"(
objects:
  - name: Shelf
    position: [10, 0, 0]
    children:
      - name: Vase
        position: [1, 2, 0]
        rotation: [0, 45, 0]
        components:
          - RespawnOnDestroy: {Object: RsVase}
  - name: Crate
    components:
      - RespawnOnDestroy: {Object: RsVase}
)";

struct Respawn : ::testing::Test {
    LogCapture log;
    Engine engine;
    void SetUp() override {
        std::string error;
        auto t = SceneBuilder::BuildTemplate("name: FreshVase\n", "RsVase", "RsVase.yaml", error);
        ASSERT_TRUE(t) << error;
        Assets::Add(Template::kAssetKind, "RsVase", t);
        ASSERT_TRUE(engine.LoadSceneFromText(kScene, "Respawn")) << log.Dump();
    }
};

TEST_F(Respawn, ADestroyedObjectIsReplacedInItsPlaceUnderItsParent) {
    engine.Destroy(Find("Shelf/Vase"));
    engine.Frame(1 / 60.f);
    GameObject* fresh = Find("Shelf/FreshVase");
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(Find("Shelf/Vase"));
    // World position: the shelf's (10, 0, 0) plus the vase's local (1, 2, 0) gives (11, 2, 0).
    EXPECT_NEAR(glm::distance(fresh->transform().position(), Vec3(11, 2, 0)), 0, 1e-5f);
    EXPECT_NEAR(fresh->transform().eulerAngles().y, 45, 1e-3f);
}

TEST_F(Respawn, NothingComesBackWhenItGoesWithItsParentOrItsScene) {
    engine.Destroy(Find("Shelf"));
    engine.Frame(1 / 60.f);
    EXPECT_FALSE(Find("FreshVase"));
    EXPECT_FALSE(Find("Shelf/FreshVase"));

    // The reload brings back both the vase and the crate. The crate has no parent, so here only
    // the scene change can hold its copy back.
    ASSERT_TRUE(engine.LoadSceneFromText(kScene, "Respawn"));
    ASSERT_TRUE(engine.LoadSceneFromText("objects:\n  - name: Elsewhere\n", "Next"));
    EXPECT_FALSE(Find("FreshVase")) << "a scene change must not carry a respawned copy into the next scene";
    EXPECT_EQ(engine.scene().objects().size(), 1u);
}

}  // namespace
