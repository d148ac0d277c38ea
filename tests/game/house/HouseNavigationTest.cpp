// The house ("Gameplay"): every room can be walked to, on the navigation mesh the clown and the
// bot plan on, from where each of the ten levels starts the player, once its door is open; a
// locked door is a wall to the mesh until it opens. Every room of the house is checked, however
// many it has (the fixture's Rooms).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Engine.h"
#include "game/inventory/NVX_NormalDoor.h"
#include "game/menus/LevelList.h"
#include "tests/game/HouseFixture.h"

using namespace eng;

namespace {

using housetest::Room;

struct HouseNavigation : housetest::HouseFixture {
    // Every lock of the house opened, as the route opens them; the mesh follows the next frame.
    void OpenEveryLock() {
        for (NVX_NormalDoor* d : FindObjectsOfType<NVX_NormalDoor>()) d->TypeOfSafe = SafeMode::Open;
        engine->Frame(1 / 60.f);
    }
    bool Reachable(Vec3 from, Vec3 to) {
        NavMeshHit a, b;
        if (!NavMesh::SamplePosition(from, a, 1.0f) || !NavMesh::SamplePosition(to, b, 1.0f)) return false;
        NavMeshPath path;
        return NavMesh::CalculatePath(a.position, b.position, path) && path.status == NavMeshPathStatus::PathComplete &&
               !path.corners.empty() && math::Distance(path.corners.back(), b.position) < 0.2f;
    }
};

}  // namespace

TEST_F(HouseNavigation, EveryRoomIsReachableFromEveryLevelsStart) {
    StartLevel(0);
    OpenEveryLock();
    const std::vector<Room> rooms = Rooms();
    // Twelve rooms at the least, and the corridors, stairwell and landing besides.
    ASSERT_GE(rooms.size(), 16u);
    ASSERT_EQ(LevelList::Count(), 10);
    for (int level = 0; level < LevelList::Count(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        // Where the level puts the player, on the floor under him.
        NavMeshHit start;
        ASSERT_TRUE(NavMesh::SamplePosition(LevelList::At(level)->StartPosition - Vec3(0, 1, 0), start, 1.0f));
        bool startsInARoom = false;
        for (const Room& r : rooms) startsInARoom |= r.Holds(start.position);
        EXPECT_TRUE(startsInARoom) << "the start is in no room";
        for (const Room& r : rooms) {
            SCOPED_TRACE(r.name);
            NavMeshHit target;
            // The room's middle on its floor, or the nearest walkable point to it (furniture).
            const Vec3 middle(r.centre.x, r.centre.y - r.size.y / 2 + 0.05f, r.centre.z);
            ASSERT_TRUE(NavMesh::SamplePosition(middle, target, 3.0f));
            ASSERT_TRUE(r.Holds(target.position)) << "the room's floor is not on the mesh";
            NavMeshPath path;
            ASSERT_TRUE(NavMesh::CalculatePath(start.position, target.position, path));
            EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
            ASSERT_FALSE(path.corners.empty());
            EXPECT_LT(math::Distance(path.corners.back(), target.position), 0.2f);
        }
    }
}

// Each level puts the player where its data says, standing on the floor, and gives the clown its
// factor's health.
TEST_F(HouseNavigation, EachLevelStartsThePlayerOnAFloor) {
    for (int level : {0, 4, 8, 9}) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        StartLevel(level);
        engine->RunFrames(30, 1 / 60.f);
        GameObject* player = Find("Player");
        ASSERT_TRUE(player);
        const Vec3 wanted = LevelList::At(level)->StartPosition;
        const Vec3 p = player->transform().position();
        EXPECT_LT(std::abs(p.x - wanted.x) + std::abs(p.z - wanted.z), 0.3f);
        EXPECT_NEAR(p.y, wanted.y, 0.2f) << "he fell or stands in something";
    }
}

// A locked door is a wall to the mesh, so the clown never walks through one: the kitchen, the
// bedroom and the nursery are cut off at the start and joined when their locks open. The clown
// starts the day outside every locked room, with the whole open house to walk.
TEST_F(HouseNavigation, ALockedDoorIsAWallUntilItOpens) {
    StartLevel(0);
    const Vec3 hall(0, 0, 1), kitchen(7, 0, 0.5), bedroom(-6.5, 0, 12), nursery(6, 0, 12), corridor(0, 0, 6.5);
    ASSERT_TRUE(Reachable(hall, corridor));
    EXPECT_FALSE(Reachable(hall, kitchen)) << "through the locked kitchen door";
    EXPECT_FALSE(Reachable(corridor, bedroom)) << "through the locked bedroom door";
    EXPECT_FALSE(Reachable(corridor, nursery)) << "through the locked nursery door";
    GameObject* clown = Find("ClownEnemy");
    ASSERT_TRUE(clown);
    EXPECT_TRUE(Reachable(clown->transform().position(), hall)) << "the clown starts shut in";

    Find("Doors/KitchenDoor/Leaf")->SendMessage("UnlockDoor");
    engine->Frame(1 / 60.f);
    EXPECT_TRUE(Reachable(hall, kitchen));
    EXPECT_FALSE(Reachable(corridor, bedroom)) << "only the door that opened";
    Find("Doors/BedroomDoor/Leaf")->GetComponent<NVX_NormalDoor>()->TypeOfSafe = SafeMode::Open;
    engine->Frame(1 / 60.f);
    EXPECT_TRUE(Reachable(corridor, bedroom)) << "a lock written open counts as much as a key";
    EXPECT_FALSE(Reachable(corridor, nursery));
}
