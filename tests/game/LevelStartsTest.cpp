// Where the ten levels of content/levels.xml put the player in the house ("Gameplay"): every
// start must be a fair one. On the navigation mesh (not inside furniture or a wall), in a room
// the clown can walk to (so not shut in a room locked at the start: a locked door is a wall to
// the mesh), a fair walk from where the clown stands when the day begins, and out of its sight
// there (it sees far and wide, and a clown that sees the player at once comes for him before he
// can do anything). The ten are in ten different rooms, so the levels differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioReverbZone.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "game/enemy/RayFindObjects.h"
#include "game/enemy/RayofSight.h"
#include "game/enemy/ScaryClownAI.h"
#include "game/menus/LevelList.h"
#include "tests/game/HouseFixture.h"

using namespace eng;

namespace {

// Metres of walking on the mesh from the clown's start. The nearest of the fair starts, the hall
// and the living room, lie 11.6 and 12.5 m from it round the hall's arch; the corridor's west
// end, where level 3 once began, lay 2.5 m from it in a dead end. Eight metres is more than the
// reach at which its saw starts up, and leaves a player who is seen the seconds of a run
// through a doorway.
constexpr float kFairWalk = 8;

struct LevelStarts : housetest::HouseFixture {};

struct Room {
    std::string name;
    Vec3 centre, size;
    bool Holds(Vec3 p) const {
        return std::abs(p.x - centre.x) <= size.x / 2 && std::abs(p.z - centre.z) <= size.z / 2 &&
               p.y > centre.y - size.y / 2 - 0.3f && p.y < centre.y + size.y / 2;
    }
};

float Flat(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

TEST_F(LevelStarts, EveryStartIsFair) {
    // The first level's first day: the interior in place, the clown at its start, the locks as
    // a day begins with them.
    StartLevel(0);
    ScaryClownAI* brain = nullptr;
    for (int frame = 0; frame < 10 && !(brain && brain->started()); ++frame) {
        GameObject* clown = Find("ClownEnemy");
        brain = clown ? clown->GetComponent<ScaryClownAI>() : nullptr;
        if (!(brain && brain->started())) engine->Frame(1 / 60.f);
    }
    ASSERT_TRUE(brain && brain->started()) << "no clown came with the first day";
    GameObject* player = Find("Player");
    ASSERT_TRUE(player);
    GameObject* initial = brain->InitialPosition.get();
    ASSERT_TRUE(initial);
    RayofSight* sight = brain->gameObject().GetComponent<RayofSight>();
    ASSERT_TRUE(sight && sight->Eye);
    // Where it stands and looks as the day begins (its first frame put it there).
    const Vec3 clownAt = initial->transform().position(), facing = initial->transform().forward();
    const Vec3 eye = sight->Eye->transform().position() - brain->transform().position() + clownAt;
    ASSERT_LT(Flat(brain->transform().position() - clownAt), 0.5f);
    // The points of the body its rays look for, as they stand around the player's feet.
    auto* points = player->GetComponent<RayFindObjects>();
    ASSERT_TRUE(points && !points->Objects.empty());
    std::vector<Vec3> body;
    for (auto& p : points->Objects)
        if (GameObject* g = p.get()) body.push_back(g->transform().position() - player->transform().position());

    NavMeshHit clownFloor;
    ASSERT_TRUE(NavMesh::SamplePosition(clownAt, clownFloor, 1.0f));
    std::vector<Room> rooms;
    for (AudioReverbZone* z : FindObjectsOfType<AudioReverbZone>())
        rooms.push_back({z->gameObject().name(), z->transform().position() + z->center, z->size});

    ASSERT_EQ(LevelList::Count(), 10);
    std::set<std::string> roomsUsed;
    for (int level = 0; level < LevelList::Count(); ++level) {
        const Vec3 start = LevelList::At(level)->StartPosition;
        SCOPED_TRACE("level " + std::to_string(level + 1));
        // The player stands there: his body's middle a metre over the floor under him.
        NavMeshHit floor;
        ASSERT_TRUE(NavMesh::SamplePosition(start - Vec3(0, 1, 0), floor, 1.0f)) << "no floor under the start";
        EXPECT_LT(Flat(floor.position - start), 0.3f) << "the start is off the mesh (furniture, a wall)";
        EXPECT_NEAR(floor.position.y, start.y - 1, 0.3f) << "the start is not a metre over the floor";
        std::string room;
        for (const Room& r : rooms)
            if (r.Holds(floor.position)) room = r.name;
        EXPECT_FALSE(room.empty()) << "in no room";
        EXPECT_TRUE(roomsUsed.insert(room).second) << "a second level in " << room;

        // The clown walks to him: he is not shut in a locked room, and it is a fair walk.
        NavMeshPath path;
        ASSERT_TRUE(NavMesh::CalculatePath(clownFloor.position, floor.position, path));
        ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete) << room << " is shut off from the clown's start";
        ASSERT_FALSE(path.corners.empty());
        EXPECT_LT(Flat(path.corners.back() - floor.position), 0.2f) << room << " cannot be walked to";
        EXPECT_GE(path.length(), kFairWalk) << "the clown's start is " << path.length() << " m of walking away";

        // It does not see him as the day begins: outside its view, or a wall between.
        int seen = 0;
        float nearest = 1e9f;
        for (const Vec3& offset : body) {
            const Vec3 point = start + offset;
            if (math::Angle(Vec3(point.x - clownAt.x, 0, point.z - clownAt.z), facing) > sight->InSightAngle) continue;
            bool blocked = false;
            const Vec3 d = point - eye;
            for (const RaycastHit& h : Physics::RaycastAll(eye, glm::normalize(d), glm::length(d),
                                                           ~layers::Bit(RayofSight::kIgnoredLayer)))
                if (h.gameObject && !h.gameObject->transform().IsChildOf(&player->transform()) &&
                    !h.gameObject->transform().IsChildOf(&brain->transform()))
                    blocked = true;
            if (!blocked) {
                ++seen;
                nearest = std::min(nearest, glm::length(d));
            }
        }
        EXPECT_EQ(seen, 0) << "the clown sees the start from its own, " << nearest << " m off";
    }
}
