// The night outside the house ("Gameplay"): the garden, the hedge, the trees and the hills are
// scenery only. None may stand in a room of the renderer (it would be drawn and lit as part of
// that room, every frame, from inside), none may touch the physics or shape the navigation
// mesh (the clown and the bot plan indoors), none casts a shadow.
#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Visibility.h"
#include "engine/render/VisibilityRoom.h"
#include "engine/scene/Engine.h"
#include "tests/game/HouseFixture.h"

using namespace eng;

namespace {

struct HouseExterior : housetest::HouseFixture {
    void SetUp() override {
        HouseFixture::SetUp();
        LoadHouse();
        engine->Frame(1 / 60.f);
    }
};

void Walk(GameObject* g, std::vector<GameObject*>& out) {
    out.push_back(g);
    for (GameObject* c : g->transform().children()) Walk(c, out);
}

TEST_F(HouseExterior, OutsideEveryRoomWithoutCollidersOrShadows) {
    GameObject* root = Find("HouseExterior");
    ASSERT_TRUE(root);
    std::vector<GameObject*> all;
    Walk(root, all);
    std::vector<VisibilityRoom*> rooms = FindObjectsOfType<VisibilityRoom>();
    ASSERT_GT(rooms.size(), 15u) << "the house's rooms";
    int meshes = 0;
    for (GameObject* g : all) {
        EXPECT_FALSE(g->GetComponent<Collider>()) << g->name() << " has a collider";
        auto* r = g->GetComponent<MeshRenderer>();
        if (!r) continue;
        ++meshes;
        EXPECT_FALSE(r->castShadows) << g->name();
        ASSERT_TRUE(r->mesh.get()) << g->name();
        Vec3 lo, hi;
        WorldBounds(g->transform().localToWorldMatrix(), r->mesh->boundsMin, r->mesh->boundsMax, lo, hi);
        for (VisibilityRoom* room : rooms) {
            Vec3 c = room->transform().position();
            EXPECT_FALSE(BoxesOverlap(lo, hi, c - room->size / 2.0f, c + room->size / 2.0f))
                << g->name() << " stands in the room " << room->gameObject().name();
        }
    }
    EXPECT_GE(meshes, 20) << "lawn, path, hedge, trees, hills";
    // The lawn is no floor to the navigation mesh: nobody plans a way across the garden.
    NavMeshHit hit;
    for (Vec3 p : {Vec3(0, -0.2f, -10), Vec3(-16, -0.2f, 6), Vec3(24, -0.2f, 20)})
        EXPECT_FALSE(NavMesh::SamplePosition(p, hit, 1.0f)) << p.x << " " << p.z;
}

}  // namespace
