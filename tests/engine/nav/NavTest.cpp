// Navigation mesh building from colliders, path queries and agents walking them.
#include <gtest/gtest.h>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"

namespace eng::test {
namespace {

// Builds navigation meshes from box colliders, asks for paths on them and steps agents along those
// paths frame by frame. A typical test lays out its world with Box, builds the mesh, places an
// agent with MakeAgent, gives it a destination and runs WalkUntilStopped before checking where it
// ended. Box takes the centre of the shape, so a floor 1 high at y = -0.5 has its top at y = 0.
// The colliders have to be in place before the build; the scene tests instead let loading or a
// later agent bring the mesh about.
GameObject* Box(Engine& e, const std::string& name, Vec3 pos, Vec3 size) {
    GameObject* g = e.CreateObject(name);
    g->transform().SetPosition(pos);
    g->AddComponent<BoxCollider>()->size = size;
    return g;
}

// A 20 x 20 floor with a wall across the middle, from x = -5 to 5.
void WalledFloor(Engine& e) {
    Box(e, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    Box(e, "Wall", {0, 1, 0}, {10, 2, 0.5f});
}

NavAgent* MakeAgent(Engine& e, Vec3 at) {
    GameObject* g = e.CreateObject("Clown");
    g->transform().SetPosition(at);
    return g->AddComponent<NavAgent>();
}

// Runs frames until the agent stops (velocity exactly zero after having moved) or `maxFrames` pass.
int WalkUntilStopped(Engine& e, NavAgent* a, int maxFrames, float* maxSpeed = nullptr, bool* crossedWall = nullptr) {
    // A fresh agent still has zero velocity, so a zero only counts as a stop once a nonzero one
    // has been seen. The earliest possible result is therefore 1, which is why callers test for
    // more than 0.
    bool moving = false;
    for (int i = 0; i < maxFrames; ++i) {
        e.Frame(1 / 60.0f);
        Vec3 p = a->transform().position();
        // These bounds are the WalledFloor wall: 10 wide and 0.5 thick about the origin. At 3
        // units per second a frame covers 0.05, too little to jump the wall between two samples.
        if (crossedWall && std::abs(p.x) < 5 && std::abs(p.z) < 0.25f) *crossedWall = true;
        if (maxSpeed) *maxSpeed = std::max(*maxSpeed, glm::length(a->velocity()));
        if (a->velocity() != Vec3(0)) moving = true;
        else if (moving) return i;
    }
    // Reached both by an agent still walking after the last frame and by one that never moved.
    return -1;
}

TEST(Navigation, AgentWalksAroundAWallAndStopsWithinItsStoppingDistance) {
    Engine engine;
    WalledFloor(engine);
    ASSERT_TRUE(NavMesh::Build());
    NavAgent* agent = MakeAgent(engine, {0, 0, -5});
    agent->speed = 3;
    agent->acceleration = 6;
    agent->stoppingDistance = 0.5f;
    Vec3 goal(0, 0, 5);
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_GE(agent->pathCorners().size(), 3u) << "the path bends around the wall";
    // Start and goal lie 10 apart in a straight line, so more than 10 shows the distance is
    // measured along the path.
    EXPECT_GT(agent->remainingDistance(), 10);
    engine.Frame(1 / 60.0f);
    // One frame at an acceleration of 6 can add at most 6 / 60 = 0.1 units per second.
    EXPECT_LE(glm::length(agent->velocity()), 6 / 60.0f + 1e-3f) << "it accelerates from standing";
    float maxSpeed = 0;
    bool crossed = false;
    int frames = WalkUntilStopped(engine, agent, 1200, &maxSpeed, &crossed);
    ASSERT_GT(frames, 0) << "never stopped";
    EXPECT_FALSE(crossed) << "walked through the wall";
    EXPECT_LE(maxSpeed, 3 + 1e-3f);
    EXPECT_GT(maxSpeed, 2.5f);
    Vec3 p = agent->transform().position();
    // Height is dropped from the distance, so only the offset over the ground counts. With the
    // next check the agent must end between 0.3 and 0.55 from the goal.
    EXPECT_LE(glm::length(Vec3(p.x, 0, p.z) - goal), 0.5f + 0.05f);
    EXPECT_GT(glm::length(Vec3(p.x, 0, p.z) - goal), 0.3f) << "it stopped at its stopping distance, not on the goal";
    EXPECT_EQ(agent->velocity(), Vec3(0));
    EXPECT_FALSE(agent->hasPath());
    engine.RunFrames(10, 1 / 60.0f);
    EXPECT_EQ(agent->velocity(), Vec3(0)) << "standing still stays exactly still";
    EXPECT_EQ(agent->transform().position(), p);
    // Facing: it turned toward where it last walked, i.e. roughly toward the goal side.
    EXPECT_GT(agent->transform().forward().z, 0);
}

// Up a ramp (stairs are ramps under their steps) an agent keeps its pace over the ground; the
// height each step gains must not be taken for speed and fed back into the next step.
TEST(Navigation, AgentClimbsARampAtItsOwnSpeed) {
    for (float degrees : {15.0f, 30.0f}) {
        SCOPED_TRACE(degrees);
        Engine engine;
        Box(engine, "Floor", {0, -0.5f, 0}, {6, 1, 30});
        // At 30 degrees the run is 2.5 / tan 30 = 4.33 and the ramp's length along the slope 4.33
        // / cos 30 = 5; at 15 degrees they are 9.33 and 9.66.
        const float rise = 2.5f, run = rise / std::tan(degrees * math::kDeg2Rad);
        GameObject* ramp = Box(engine, "Ramp", {0, rise / 2 - 0.05f, 2 + run / 2}, {3, 0.1f, run / std::cos(degrees * math::kDeg2Rad)});
        ramp->transform().SetEulerAngles({-degrees, 0, 0});
        Box(engine, "Landing", {0, rise - 0.5f, 2 + run + 3}, {6, 1, 6});
        ASSERT_TRUE(NavMesh::Build());
        NavAgent* agent = MakeAgent(engine, {0, 0, -6});
        agent->speed = 2;
        agent->acceleration = 8;
        agent->stoppingDistance = 0.2f;
        ASSERT_TRUE(agent->SetDestination({0, rise, 2 + run + 3}));
        float fastest = 0, highest = 0;
        // The first five frames run whatever the velocity is, since the agent starts from
        // standing; after that an exact zero ends the walk, or else the cap of 1200 frames, 20
        // seconds.
        for (int i = 0; i < 60 * 20 && (i < 5 || agent->velocity() != Vec3(0)); ++i) {
            engine.Frame(1 / 60.0f);
            const Vec3 v = agent->velocity();
            // Only the ground part is measured: at 30 degrees a pace of 2 climbs about 1.15 per
            // second, and counting that in would give 2.31.
            fastest = std::max(fastest, glm::length(Vec3(v.x, 0, v.z)));
            highest = std::max(highest, agent->transform().position().y);
        }
        EXPECT_GT(highest, rise - 0.3f) << "it went up the ramp";
        EXPECT_LE(fastest, 2 + 1e-3f) << "over the ground no faster than its speed";
    }
}

TEST(Navigation, StoppedAgentStandsAndTurnsNoFasterThanItsAngularSpeed) {
    Engine engine;
    Box(engine, "Floor", {0, -0.5f, 0}, {20, 1, 20});
    ASSERT_TRUE(NavMesh::Build());
    NavAgent* agent = MakeAgent(engine, {0, 0, 0});
    agent->angularSpeed = 90;
    ASSERT_TRUE(agent->SetDestination({0, 0, -6}));   // straight behind it
    Quat before = agent->transform().rotation();
    engine.Frame(0.1f);
    // 90 degrees per second for 0.1 s is 9 of the 180 degrees it has to turn.
    EXPECT_NEAR(math::Angle(before, agent->transform().rotation()), 9, 0.5f);
    agent->isStopped = true;
    engine.Frame(0.1f);
    Vec3 p = agent->transform().position();
    engine.RunFrames(5, 0.1f);
    EXPECT_EQ(agent->velocity(), Vec3(0));
    EXPECT_EQ(agent->transform().position(), p);
    // No new destination is given: the old one has to survive the stop for the walk to go on.
    agent->isStopped = false;
    EXPECT_GT(WalkUntilStopped(engine, agent, 600), 0);
    EXPECT_NEAR(agent->transform().position().z, -6, 0.05f);
}

TEST(Navigation, UnreachableGoalLeadsToTheNearestReachablePoint) {
    Engine engine;
    Box(engine, "Floor", {0, -0.5f, 0}, {30, 1, 30});
    Box(engine, "Tower", {9, 1.5f, 0}, {4, 3, 4});   // its top is walkable but too high to climb
    ASSERT_TRUE(NavMesh::Build());
    Vec3 goal(9, 3, 0);
    NavMeshPath path;
    // A partial path still returns true, so the status is what tells whether the goal itself can
    // be reached.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, goal, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    NavAgent* agent = MakeAgent(engine, {-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination(goal));
    ASSERT_GT(WalkUntilStopped(engine, agent, 1200), 0);
    Vec3 p = agent->transform().position();
    EXPECT_NEAR(p.y, 0, 0.2f);
    // The tower reaches 2 out from its centre, so within 3 of that centre means less than 1 from
    // its side.
    EXPECT_LT(glm::length(Vec3(p.x - 9, 0, p.z)), 3) << "beside the tower";
    EXPECT_EQ(agent->velocity(), Vec3(0));
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(glm::length(path.corners.back() - Vec3(5, 0, 5)), 0, 0.2f);
}

TEST(Navigation, DestinationOffEveryMeshIsLoggedAndTheLastOneKept) {
    LogCapture cap;
    Engine engine;
    WalledFloor(engine);
    ASSERT_TRUE(NavMesh::Build());
    NavAgent* agent = MakeAgent(engine, {0, 0, -5});
    ASSERT_TRUE(agent->SetDestination({6, 0, -5}));
    size_t corners = agent->pathCorners().size();
    EXPECT_FALSE(agent->SetDestination({100, 40, 100}));
    EXPECT_FALSE(agent->SetDestination({0, std::nanf(""), 0}));
    EXPECT_TRUE(cap.Contains("NavAgent on Clown: destination (100.00, 40.00, 100.00) is off every navigation mesh; keeping the last one"));
    EXPECT_TRUE(cap.Contains("the destination is not a number"));
    // Both refusals must leave destination and path as they were, and the walk below still ends at
    // x = 6.
    EXPECT_EQ(agent->destination(), Vec3(6, 0, -5));
    EXPECT_EQ(agent->pathCorners().size(), corners);
    EXPECT_TRUE(agent->hasPath());
    ASSERT_GT(WalkUntilStopped(engine, agent, 600), 0);
    EXPECT_NEAR(agent->transform().position().x, 6, 0.05f);
    EXPECT_FALSE(agent->Warp({50, 0, 50}));
    EXPECT_TRUE(agent->Warp({-6, 1.5f, 6}));   // dropped onto the floor below
    EXPECT_NEAR(agent->transform().position().y, 0, 0.2f);
}

TEST(Navigation, SamplePositionFindsTheMeshNearAPoint) {
    Engine engine;
    WalledFloor(engine);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({3, 0.7f, 3}, hit, 1));
    EXPECT_NEAR(hit.position.y, 0, 0.2f);
    EXPECT_NEAR(hit.position.x, 3, 1e-3f);
    EXPECT_FALSE(NavMesh::SamplePosition({3, 5, 3}, hit, 1));
    // The hit still holds the result of the successful query above unless the failed one clears
    // it.
    EXPECT_FALSE(hit.hit);
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 2)) << "inside the wall: the nearest walkable point beside it";
    // 0.25 is half the wall's thickness; the mesh has to begin more than 0.35 beyond its face, not
    // right at it.
    EXPECT_GT(std::abs(hit.position.z), 0.25f + 0.35f);
}

TEST(Navigation, WhatShapesTheMesh) {
    // Each wall function changes the finished wall before the mesh is built; a lambda without
    // captures converts to the plain function pointer.
    struct Case {
        const char* what;
        void (*wall)(GameObject*);
        bool blocks;
    };
    const Case cases[] = {
        {"solid wall", [](GameObject*) {}, true},
        {"door", [](GameObject* g) { g->GetComponent<Collider>()->carveNavMesh = false; }, false},
        {"trigger", [](GameObject* g) { g->GetComponent<Collider>()->isTrigger = true; }, false},
        {"falling body", [](GameObject* g) { g->AddComponent<Rigidbody>()->useGravity = false; }, false},
        {"kinematic body", [](GameObject* g) { g->AddComponent<Rigidbody>()->isKinematic = true; }, true},
        {"inactive", [](GameObject* g) { g->SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        Box(engine, "Floor", {0, -0.5f, 0}, {20, 1, 20});
        c.wall(Box(engine, "Wall", {0, 1, 0}, {20, 2, 0.5f}));   // all the way across
        ASSERT_TRUE(NavMesh::Build());
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
        // With no way round, a wall that counts as solid cuts the goal off and the path cannot be
        // complete; one that is left out of the mesh lets it through.
        EXPECT_EQ(path.status == NavMeshPathStatus::PathComplete, !c.blocks);
    }
}

TEST(Navigation, SceneFileBuildsTheMeshWithItsSettings) {
    LogCapture cap;
    Engine engine;
    const char* scene = R"(
settings:
  navigation: {agentRadius: 1.0, agentHeight: 2, agentMaxClimb: 0.3, agentMaxSlope: 40, cellSize: 0.2, cellHeight: 0.1}
objects:
  - name: Floor
    position: [0, -0.5, 0]
    components:
      - BoxCollider: {size: [20, 1, 20]}
  - name: Post
    position: [0, 1, 0]
    components:
      - BoxCollider: {size: [1, 2, 1]}
  - name: Clown
    position: [0, 0, -5]
    components:
      - NavAgent: {speed: 2, stoppingDistance: 1}
)";
    ASSERT_TRUE(engine.LoadSceneFromText(scene, "NavScene")) << cap.Dump();
    NavMeshSystem* nav = NavMeshSystem::Current();
    ASSERT_TRUE(nav->hasMesh());
    EXPECT_EQ(nav->settings().agentRadius, 1.0f);
    NavMeshHit hit;
    // The post reaches 0.5 from its centre and the radius adds 1, so the mesh begins about 1.5
    // out. z = 2 lies on it, while z = 1 is 0.5 short, beyond the 0.3 search distance.
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 2}, hit, 0.3f));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 1}, hit, 0.3f)) << "kept a radius of 1 away from the post";
    auto* agent = Find("Clown")->GetComponent<NavAgent>();
    const OpInfo* op = agent->GetClass().FindOp("SetDestination");
    ASSERT_NE(op, nullptr);
    std::string err;
    Value result;
    ASSERT_TRUE(op->Call(agent, Value(Vec3(0, 0, 5)), err, &result)) << err;
    // Call reports whether the operation could be run; what SetDestination itself returned comes
    // back in result.
    EXPECT_TRUE(result.b);
    ASSERT_GT(WalkUntilStopped(engine, agent, 1200), 0);
    EXPECT_NEAR(glm::length(agent->transform().position() - Vec3(0, 0, 5)), 1, 0.05f);
}

TEST(Navigation, AnAgentCreatedLaterBuildsTheMeshItNeeds) {
    Engine engine;
    ASSERT_TRUE(engine.LoadSceneFromText(R"(
objects:
  - name: Floor
    position: [0, -0.5, 0]
    components:
      - BoxCollider: {size: [20, 1, 20]}
)", "NoNavSettings"));
    EXPECT_FALSE(NavMeshSystem::Current()->hasMesh()) << "no agents, no settings: nothing built at load";
    NavAgent* agent = MakeAgent(engine, {0, 0, 0});   // as the day controller creates the clown
    // Nothing here calls Build, so the mesh must have come about through the agent or this
    // request.
    EXPECT_TRUE(agent->SetDestination({3, 0, 3}));
    EXPECT_GT(WalkUntilStopped(engine, agent, 600), 0);
}

TEST(Navigation, BadSettingsAndEmptyScenesAreReported) {
    LogCapture cap;
    Engine engine;
    EXPECT_FALSE(NavMesh::Build());
    EXPECT_TRUE(cap.Contains("Navigation mesh is empty"));
    NavMeshSettings s;
    s.cellSize = 0;
    EXPECT_FALSE(NavMesh::Build(s));
    EXPECT_TRUE(cap.Contains("settings are out of range"));
    NavAgent* agent = MakeAgent(engine, {0, 0, 0});
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(agent->velocity(), Vec3(0));
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

}  // namespace
}  // namespace eng::test

#include "engine/console/Console.h"

namespace eng::test {
namespace {

TEST(Navigation, ConsoleCommandsBuildAndQuery) {
    Engine engine;
    WalledFloor(engine);
    Console con(engine);
    std::vector<std::string> out;
    con.output = [&](const std::string& s) { out.push_back(s); };
    ASSERT_TRUE(con.Execute("navbuild"));
    ASSERT_TRUE(con.Execute("navpath 0 0 -5 0 0 5"));
    ASSERT_TRUE(con.Execute("raycast 0 1 -5 0 0 1"));
    ASSERT_TRUE(con.Execute("raycast 0 1 -5 0 0 -1 2"));
    // One line per command, so the index into out follows the order of the calls. The count is
    // taken before the failing command, so whatever that prints does not matter.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_FALSE(con.Execute("raycast 0 1 nope 0 0 1"));
    // rfind with a start position of 0 can only match at the front, which makes it a test for the
    // prefix; the figures after it are left open.
    EXPECT_EQ(out[0].rfind("navigation mesh built: ", 0), 0u) << out[0];
    EXPECT_EQ(out[1].rfind("navpath: complete path, ", 0), 0u) << out[1];
    // From z = -5 to the wall's near face at z = -0.25 is 4.75.
    EXPECT_EQ(out[2], "raycast hit Wall at (0.000, 1.000, -0.250) distance 4.750");
    EXPECT_EQ(out[3], "raycast hit nothing");
}

}  // namespace
}  // namespace eng::test
