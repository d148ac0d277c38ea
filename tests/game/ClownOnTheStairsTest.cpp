// The clown's navigation agent by the ends of walls at the house's stairs, where it once walked
// on the spot for good: its path began with a corner a few millimetres off, the agent skipped it
// as reached and then slid along the mesh's edge beside the one point where the polygons meet.
// From each spot it stood on, walking on as its brain asks (a new destination every frame), it
// must get on its way.
#include <gtest/gtest.h>

#include <string>

#include "engine/nav/NavAgent.h"
#include "engine/scene/Engine.h"
#include "game/enemy/RayofSight.h"
#include "game/enemy/ScaryClownAI.h"
#include "tests/game/HouseFixture.h"

using namespace eng;

namespace {
struct ClownOnTheStairs : housetest::HouseFixture {};
}  // namespace

TEST_F(ClownOnTheStairs, ItWalksOnFromWhereItOnceStoodForGood) {
    struct Case {
        const char* where;
        Vec3 at, to;
    };
    const Case cases[] = {
        {"the top of the main stairs, by the banister's end, to the master bedroom", {16.7002f, 3.2f, 9.3925f}, {-6.5f, 3.2f, 1.5f}},
        {"the foot of the main stairs, by the end of the wall under them, to the study", {16.247f, 0.1f, 1.744f}, {6.1f, 3.2f, 3.8f}},
        {"the foot of the cellar stairs, to the store room's door", {11.89f, -3.2f, 13.9f}, {7.2f, -3.2f, 5.6f}},
    };
    StartLevel(0);
    GameObject* clown = Find("ClownEnemy");
    ASSERT_TRUE(clown);
    // Its legs only: no brain to turn it round, no eyes to send it after the player.
    clown->GetComponent<ScaryClownAI>()->SetEnabled(false);
    clown->GetComponent<RayofSight>()->SetEnabled(false);
    NavAgent* agent = clown->GetComponent<NavAgent>();
    ASSERT_TRUE(agent);
    agent->speed = 1.75f;   // its walk
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(agent->Warp(c.at));
        const Vec3 from = clown->transform().position();
        ASSERT_LT(math::Distance(from, c.at), 0.2f) << "not where it stood";
        for (int frame = 0; frame < 3 * 60; ++frame) {
            agent->SetDestination(c.to);
            engine->Frame(1 / 60.f);
        }
        // Three seconds at its walk take it some 5 m on; on the spot it made a few centimetres.
        EXPECT_GT(math::Distance(clown->transform().position(), from), 2.5f)
            << "it stands at " << clown->transform().position().x << ", " << clown->transform().position().z;
    }
}
