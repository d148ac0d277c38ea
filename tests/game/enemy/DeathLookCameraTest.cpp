// The last view of a death in the Playground: whatever way the player faced and whatever stood
// beside him, the corpse's camera ends outside every collider with the clown in its picture and
// nothing between; in the open it stays on the floor where he fell.
#include <gtest/gtest.h>

#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "game/enemy/DeathLookCamera.h"
#include "game/enemy/ScaryClownAI.h"

using namespace eng;

namespace {

struct KillCase {
    const char* what;
    Vec3 player;        // where he stands (his origin, 1 m over the floor)
    float playerYaw;    // facing away from the clown
    Vec3 clown;
    bool staysOnFloor;  // the corpse's own eye sees the clown
};

TEST(DeathLookCamera, TheLastViewFramesTheClownFromOutsideEveryCollider) {
    const KillCase cases[] = {
        // East of the kitchen table, the clown beyond it: the table top stands between the
        // corpse's eye and the clown.
        {"beside the kitchen table", {6.95f, 1, 1.2f}, 90, {4.7f, 0, 1.3f}, false},
        // North of the table, the clown south of it beyond a chair, behind him.
        {"between the chairs", {6.0f, 1, 2.25f}, 0, {6.0f, 0, 0.0f}, false},
        // The middle of the hall, the clown close behind him.
        {"in the open hall", {0, 1, 1.5f}, 0, {0, 0, 0.2f}, true},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        Engine engine;
        ASSERT_TRUE(engine.LoadSceneNow("Playground")) << log.Dump();
        engine.RunFrames(160, 1 / 64.0f);   // the opening, then the first day
        GameObject* player = Find("Player");
        GameObject* clown = Find("ClownEnemy");
        ASSERT_TRUE(player && clown);
        player->transform().SetPosition(c.player);
        player->transform().SetEulerAngles({0, c.playerYaw, 0});
        if (auto* agent = clown->GetComponent<NavAgent>()) agent->Warp(c.clown);
        clown->transform().SetPosition(c.clown);
        const Vec3 toPlayer = c.player - c.clown;
        clown->transform().SetEulerAngles({0, glm::degrees(std::atan2(toPlayer.x, toPlayer.z)), 0});
        Physics::SyncTransforms();
        auto* brain = clown->GetComponent<ScaryClownAI>();
        ASSERT_TRUE(brain);
        brain->SetFinalAttack();
        engine.RunFrames(96, 1 / 64.0f);   // past the hit at 1 s, before the next day at 3 s

        GameObject* corpse = FindWithTag("DeadPlayer");
        ASSERT_TRUE(corpse) << log.Dump();
        Camera* cam = Camera::main();
        ASSERT_TRUE(cam);
        ASSERT_TRUE(cam->gameObject().GetComponent<DeathLookCamera>());
        ASSERT_EQ(cam->transform().root(), &corpse->transform());
        GameObject* point = Find("ClownEnemy/DeathLookPoint");
        ASSERT_TRUE(point);
        const Vec3 eye = cam->transform().position(), aim = point->transform().position();

        EXPECT_TRUE(Physics::OverlapSphere(eye, cam->nearClipPlane).empty()) << "the eye is inside a collider";
        const Vec3 v = cam->WorldToViewportPoint(aim);
        EXPECT_GT(v.z, cam->nearClipPlane);
        EXPECT_GT(v.x, 0.2f);
        EXPECT_LT(v.x, 0.8f);
        EXPECT_GT(v.y, 0.2f);
        EXPECT_LT(v.y, 0.8f);
        for (const RaycastHit& hit : Physics::RaycastAll(eye, glm::normalize(aim - eye), glm::length(aim - eye), layers::kAll))
            EXPECT_EQ(hit.collider->transform().root(), &clown->transform()) << hit.collider->gameObject().name() << " hides the clown";
        const float floorEye = corpse->transform().position().y - 0.7f;   // the corpse's own eye
        if (c.staysOnFloor) EXPECT_NEAR(eye.y, floorEye, 1e-3f) << "nothing in the way: the view stays where he fell";
        else EXPECT_GT(eye.y, floorEye + 0.1f);
        EXPECT_EQ(log.Errors(), 0) << log.Dump();
    }
}

}  // namespace
