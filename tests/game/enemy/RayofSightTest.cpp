// The clown's sight: the view cone, the rays, the attack and chainsaw distances, the head, the
// stopping distance, ghost mode and errands.
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "game/enemy/RayFindObjects.h"
#include "game/enemy/RayofSight.h"
#include "game/enemy/ScaryClownAI.h"
#include "tests/game/enemy/EnemyWorld.h"

using namespace eng;
using enemytest::ClownSpec;
using enemytest::PlayerSpec;

namespace {

// The components are held as Ref so a case can ask whether one still exists: the handle turns
// false once its component is gone, which is how an attack shows up in the checks below.
struct Sight : enemytest::World {
    Ref<ScaryClownAI> ai;
    Ref<RayofSight> sight;
    Ref<ChainSaw> saw;

    // The clown at the origin looking along +Z, the player where the case puts him. The clown's
    // agent plans but does not move it, so the distances stay as built.
    void Build(Vec3 player, const std::string& extra = "", ClownSpec spec = {}) {
        // This replaces whatever agent text the caller put in the spec, while the spec's other
        // settings, such as ghost mode, pass through.
        spec.agent = "updatePosition: false, updateRotation: false";
        Load(enemytest::Floor(28) + enemytest::Clown(spec) + enemytest::Player({player}) + extra);
        ai = On<ScaryClownAI>("ClownEnemy");
        sight = On<RayofSight>("ClownEnemy");
        saw = On<ChainSaw>("ClownEnemy/Saw");
    }
    // The doubled braces are escapes that fmt::format turns into single ones. Layer and tag are
    // parameters because both decide whether the wall blocks a ray.
    static std::string Wall(Vec3 at, int layer, const char* tag = "Untagged") {
        return fmt::format(R"(
  - name: Wall
    tag: {}
    layer: {}
    position: [{}, {}, {}]
    scale: [4, 3, 0.2]
    components:
      - BoxCollider: {{carveNavMesh: false}}
)",
                           tag, layer, at.x, at.y, at.z);
    }
};

TEST_F(Sight, OnlyAPlayerStrictlyCloserThanTheAttackDistanceIsAttacked) {
    // 5 is represented exactly as a float, so the first case sits right on the limit: 5 < 5 is
    // false and the brain survives, while 4.99 triggers the attack.
    for (float d : {5.0f, 4.99f}) {
        Fresh();
        Build({0, 0, d});
        Frames(1);
        const bool attacked = d < 5;
        SCOPED_TRACE(fmt::format("player at {}", d));
        EXPECT_EQ(bool(ai), !attacked) << "the attack takes the brain away";
        EXPECT_EQ(bool(sight), !attacked) << "and the sight with it";
        EXPECT_EQ(On<Animator>("ClownEnemy")->GetBool("Attack"), attacked);
        EXPECT_EQ(log.Contains("Turning On"), true) << "seen within 10 units, the saw runs either way";
        // The sight's fields can be read only in this case, since an attack has already removed
        // the component.
        if (!attacked) {
            EXPECT_TRUE(sight->isInSight);
            EXPECT_FALSE(sight->isInAttackSight);
            EXPECT_FLOAT_EQ(sight->distance, 5);
        }
    }
}

TEST_F(Sight, TheChainsawRunsOnlyBelowTenUnitsAndOnlyStartsWhenSeen) {
    struct Case {
        float distance;
        bool wall;       // a wall between the eye and the player
        bool sawBefore;
        bool sawAfter;
        float stopping;  // the agent's stopping distance after the frame
    };
    // Starting and stopping follow different rules. Losing sight of the player does not stop a
    // running saw, but reaching 10 units does, even in plain view.
    const Case cases[] = {
        {10, false, true, false, 0.5f},    // exactly 10: off, the pursuit's own stopping distance
        {9.99f, false, false, true, 2},    // seen just inside: on, and the pursuit stops at 2
        {9.99f, true, false, false, 2},    // near but unseen: not started
        {9.99f, true, true, true, 2},      // near but unseen: a running saw stays on
        {12, true, true, false, 0},        // far and unseen: off
    };
    for (const Case& c : cases) {
        Fresh();
        Build({0, 0, c.distance}, c.wall ? Wall({0, 1, 2}, 0) : "");
        Frames(1);   // starts the saw's behaviour
        // The first frame may already have started the saw for a visible player, so the state
        // before the measured frame is set explicitly in both directions.
        if (c.sawBefore) saw->On();
        else saw->isOn = false;
        // Messages from the first frame and from On() are dropped, so a stop message found below
        // belongs to the second frame.
        Log::Clear();
        Frames(1);
        SCOPED_TRACE(fmt::format("{} units, wall {}, saw {}", c.distance, c.wall, c.sawBefore));
        EXPECT_EQ(sight->isInSight, !c.wall);
        EXPECT_EQ(sight->isInInitiateAttackDistance, c.distance < 10);
        EXPECT_EQ(saw->isOn, c.sawAfter);
        // The stop message marks a change, so it is expected only in the first and last cases,
        // where a running saw is switched off.
        EXPECT_EQ(log.Contains("Turning Off 2"), c.sawBefore && !c.sawAfter);
        EXPECT_FLOAT_EQ(On<NavAgent>("ClownEnemy")->stoppingDistance, c.stopping);
    }
}

TEST_F(Sight, TheViewConeIsAHalfAngleOfNinetyDegreesInclusive) {
    struct Case {
        Vec3 player;
        float angle;
        bool inside;
    };
    // The angle is measured from +Z, the clown's view direction. Moving the player from (6, 0, 0)
    // back by 0.05 adds atan(0.05 / 6), about 0.4775 degrees, which is enough to leave the cone.
    const Case cases[] = {
        {{6, 0, 0}, 90, true},
        {{-6, 0, 0}, 90, true},
        {{6, 0, -0.05f}, 90.4775f, false},
        {{4, 0, 4}, 45, true},
        {{0, 0, -6}, 180, false},
    };
    for (const Case& c : cases) {
        Fresh();
        Build(c.player);
        Frames(1);
        SCOPED_TRACE(fmt::format("player at ({}, {}, {})", c.player.x, c.player.y, c.player.z));
        EXPECT_NEAR(sight->angle, c.angle, 1e-3f);
        EXPECT_EQ(sight->isInAngleRange, c.inside);
        EXPECT_TRUE(sight->isInRay) << "the ray test runs whatever the angle";
        EXPECT_EQ(sight->isInSight, c.inside);
        EXPECT_EQ(ai->isFollowingPlayer(), c.inside);
    }
}

TEST_F(Sight, RaysPassTheClownsLayerAndCountAnythingTaggedPlayer) {
    struct Case {
        int layer;
        const char* tag;
        bool seen;
    };
    // The same wall stands halfway to the player each time. On the ignored layer the ray goes
    // through it, on layer 0 it blocks, and tagged Player it counts as a sighting itself.
    for (const Case& c : {Case{RayofSight::kIgnoredLayer, "Untagged", true}, Case{0, "Untagged", false}, Case{0, "Player", true}}) {
        Fresh();
        Build({0, 0, 8}, Wall({0, 1, 4}, c.layer, c.tag));
        Frames(1);
        EXPECT_EQ(sight->isInRay, c.seen) << "wall on layer " << c.layer << " tagged " << c.tag;
    }
}

TEST_F(Sight, APlayerWithoutBodyPointsIsNeverSeenByRay) {
    Build({0, 0, 8});
    // The list is emptied before the first frame, so no earlier sighting can leave the clown
    // following. The player stands in plain view, which leaves the empty list as the only reason
    // for a miss.
    Find("Player")->GetComponent<RayFindObjects>()->Objects.clear();
    Frames(3);
    EXPECT_FALSE(sight->isInRay);
    EXPECT_FALSE(ai->isFollowingPlayer());
}

TEST_F(Sight, TheAlertPlaysOnTheSecondSightingAndTurnsTheHead) {
    // Eight units is near enough for the saw but beyond the attack distance of 5, so the brain
    // lives through all the frames checked here.
    Build({0, 0, 8});
    Frames(1);
    EXPECT_TRUE(ai->isFollowingPlayer()) << "the first sighting turns the clown to the player";
    EXPECT_FALSE(log.Contains("Loop Music Play"));
    EXPECT_FALSE(ai->isLookingAtTarget());
    Frames(1);
    EXPECT_EQ(log.Count("Loop Music Play"), 1) << "the next one plays the alert";
    EXPECT_TRUE(ai->isInHighAlertZone);
    EXPECT_TRUE(ai->ShouldRunWhenFollowing);
    EXPECT_TRUE(ai->isLookingAtTarget()) << "alerted and the player in view: the head follows him";
    Frames(5);
    EXPECT_EQ(log.Count("Loop Music Play"), 1) << "once per turn to the player";
}

TEST_F(Sight, AGhostNeverSeesNorTurnsItsHead) {
    Build({0, 0, 8}, "", ClownSpec{.ai = "isInGhostMode: true"});
    Frames(1);
    // With the alert set by hand and the player within the cone, a still head cannot be explained
    // by a missing alert.
    ai->isInHighAlertZone = true;   // as after a noise
    Frames(10);
    EXPECT_TRUE(sight->isInAngleRange);
    EXPECT_FALSE(sight->isInRay);
    EXPECT_FALSE(sight->isInSight);
    EXPECT_FALSE(ai->isFollowingPlayer());
    EXPECT_FALSE(ai->isLookingAtTarget());
    EXPECT_FALSE(log.Contains("Loop Music Play"));
    EXPECT_FALSE(saw->isOn) << "the saw starts only for a seen player";
}

TEST_F(Sight, AnErrandSuspendsTheSightWithItsFlagsAsTheyWere) {
    Build({0, 0, 4});   // right in front: he would be attacked
    // This must come before the first frame: at 4 units that frame would otherwise start the
    // attack and remove the brain.
    ai->isAllowedPlayerFollowAttack = false;
    Frames(1);
    ai->Neck->target = Find("Player");
    // Both values contradict the scene, where the player is visible at 4 units. If the sight
    // updated even once in the five frames, it would overwrite them.
    sight->isInSight = false;
    sight->distance = 42;
    Frames(5);
    EXPECT_TRUE(ai) << "no attack during an errand";
    EXPECT_FALSE(sight->isInSight);
    EXPECT_FLOAT_EQ(sight->distance, 42);
    EXPECT_EQ(ai->Neck->target.get(), Find("ClownEnemy/Front")) << "the head leaves the player";
    EXPECT_FALSE(ai->isFollowingPlayer());
}

}  // namespace
