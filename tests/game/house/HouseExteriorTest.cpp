// The night outside the house ("Gameplay"): the garden, the hedge, the trees and the hills are
// scenery only. None may stand in a room of the renderer (it would be drawn and lit as part of
// that room, every frame, from inside), none may touch the physics or shape the navigation
// mesh (the clown and the bot plan indoors), none casts a shadow.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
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

// The house's outer shell and the roof: the walls a camera outside sees are the outside's own,
// so that from the roof deck the rooms behind them are left out. The opening starts there.
TEST_F(HouseExterior, FromTheDeckTheShellIsDrawnAndTheRoomsUnderItAreNot) {
    std::vector<VisibilityRoom*> rooms = FindObjectsOfType<VisibilityRoom>();
    auto boxOf = [](GameObject* g, Vec3& lo, Vec3& hi) {
        auto* r = g->GetComponent<MeshRenderer>();
        if (!r || !r->mesh.get()) return false;
        WorldBounds(g->transform().localToWorldMatrix(), r->mesh->boundsMin, r->mesh->boundsMax, lo, hi);
        return true;
    };
    int shell = 0;
    for (const char* floor : {"HouseGround/Shell", "HouseFirst/Shell", "HouseAttic/Shell"}) {
        GameObject* root = Find(floor);
        ASSERT_TRUE(root) << floor;
        for (GameObject* g : root->transform().children()) {
            Vec3 lo, hi;
            ASSERT_TRUE(boxOf(g, lo, hi)) << g->name();
            ++shell;
            EXPECT_FALSE(g->GetComponent<Collider>()) << g->name();
            for (VisibilityRoom* room : rooms) {
                Vec3 c = room->transform().position();
                EXPECT_FALSE(BoxesOverlap(lo, hi, c - room->size / 2.0f, c + room->size / 2.0f))
                    << floor << "/" << g->name() << " stands in the room " << room->gameObject().name();
            }
        }
    }
    EXPECT_GE(shell, 12) << "four sides of three floors";

    // The opening's first frame, from over the deck.
    GameObject* eye = Find("Opening/OpeningCamera");
    ASSERT_TRUE(eye);
    const CameraView* view = nullptr;
    for (const CameraView& v : RenderSystem::Current()->views())
        if (v.position == eye->transform().position()) view = &v;
    ASSERT_TRUE(view) << "the opening's camera draws";
    EXPECT_EQ(view->room, -1) << "over the deck, in no room";
    const SceneDrawList& list = RenderSystem::Current()->drawList();
    std::set<std::pair<std::array<float, 3>, std::array<float, 3>>> drawn;
    for (const auto& v : view->visible) {
        const MeshDraw& d = list.meshes[size_t(v.mesh)];
        drawn.insert({{d.worldMin.x, d.worldMin.y, d.worldMin.z}, {d.worldMax.x, d.worldMax.y, d.worldMax.z}});
    }
    auto isDrawn = [&](Vec3 lo, Vec3 hi) { return drawn.count({{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}}) > 0; };
    const Frustum frustum = Frustum::FromMatrix(view->projection * view->view);
    int inView = 0;
    for (const char* part : {"HouseFirst/Shell", "HouseAttic/Shell", "HouseAttic/Deck"}) {
        for (GameObject* g : Find(part)->transform().children()) {
            Vec3 lo, hi;
            if (!boxOf(g, lo, hi) || !frustum.Touches(lo, hi)) continue;
            ++inView;
            EXPECT_TRUE(isDrawn(lo, hi)) << part << "/" << g->name() << " is in view but not drawn";
        }
    }
    EXPECT_GE(inView, 4) << "the deck, its parapets and the attic's west wall";
    // Under the deck the ground floor and the basement show through no opening.
    int underTheDeck = 0;
    for (const char* floor : {"HouseGround", "HouseBasement"}) {
        std::vector<GameObject*> all;
        for (GameObject* group : Find(floor)->transform().children())
            if (group->name() != "Shell") Walk(group, all);
        for (GameObject* g : all) {
            Vec3 lo, hi;
            if (!boxOf(g, lo, hi)) continue;
            bool inARoom = false;   // wholly: what reaches out of the rooms is the outside's too
            for (VisibilityRoom* room : rooms) {
                Vec3 c = room->transform().position(), rlo = c - room->size / 2.0f, rhi = c + room->size / 2.0f;
                inARoom = inARoom || (glm::all(glm::greaterThanEqual(lo, rlo)) && glm::all(glm::lessThanEqual(hi, rhi)));
            }
            ++underTheDeck;
            if (inARoom) EXPECT_FALSE(isDrawn(lo, hi)) << floor << ": " << g->name() << " is drawn from the deck";
        }
    }
    EXPECT_GT(underTheDeck, 150) << "the two floors' shells";
    EXPECT_LT(view->visible.size(), list.meshes.size() / 4) << "a small part of the house";
}

}  // namespace
