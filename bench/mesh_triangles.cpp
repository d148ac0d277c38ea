// Triangles: what each mesh recipe weighs, and what the house's player camera hands the renderer
// from a spot in each room (the spots of bench/room_fps.sh), headless. Under software GL every
// triangle is shaded, clipped and binned on the main thread, twice (depth pre-pass, lit pass).
//   mesh_triangles [--content DIR] recipes         one line a recipe: "NAME VERTICES TRIANGLES"
//   mesh_triangles [--content DIR] rooms [TOP]     one line a room: "ROOM TRIANGLES" and the TOP
//                                                  (default 5) meshes by triangles, "NAME:TRIANGLES(COPIES)"
// The rooms' triangles are one pass's: the depth pre-pass and the lit pass draw them each (and
// the flashlight's shadow map those in its cone, which bench/room_fps.sh lights and this does not).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"
#include "game/daycycle/GamePlayController.h"

namespace {
using namespace eng;

int Recipes() {
    Engine engine;
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(Files::ContentDir() + "/meshes"))
        if (e.path().extension() == ".yaml") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    int failed = 0;
    for (auto& n : names) {
        std::string error;
        auto m = std::static_pointer_cast<Mesh>(Assets::Load(Mesh::kAssetKind, n, error));
        if (!m) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++failed;
            continue;
        }
        std::printf("%s %zu %zu\n", n.c_str(), m->vertexCount(), m->triangleCount());
    }
    return failed ? 1 : 0;
}

struct Spot {
    const char* name;
    float x, z, yaw, eye;
};

// bench/room_fps.sh's spots in the house: the player's feet at EYE, looking along the yaw.
const Spot kRooms[] = {
    {"hall", 0, -0.9f, 0, 1}, {"living", -4.2f, 2.6f, -140, 1}, {"kitchen", 4, 1.5f, 90, 1},
    {"corridor", 0.5f, 6.5f, 90, 1}, {"bedroom", -2, 9.5f, -120, 1}, {"nursery", 5, 9, 20, 1},
    {"stairwell", 12.6f, -1.2f, 25, 1}, {"upper_corridor", 8, 6.5f, -90, 4.2f},
    {"master_bedroom", -6.5f, 4, 180, 4.2f}, {"bathroom", 0, 4, 180, 4.2f}, {"study", 5.2f, 3.6f, 150, 4.2f},
    {"library", -1.5f, 9.5f, -110, 4.2f}, {"playroom", 1.5f, 9.3f, 55, 4.2f}, {"landing", 12.2f, 4.5f, 20, 4.2f},
    {"basement_hall", 16.6f, 6.2f, -50, -2.2f}, {"generator_room", 14, 3.5f, 180, -2.2f},
    {"security_room", 4.5f, 6.5f, 35, -2.2f}, {"store_room", 6.5f, 3.5f, 180, -2.2f},
    {"attic", 16.5f, 6.5f, -55, 7.4f}, {"loft", 15, 3.5f, -100, 7.4f},
};

int Rooms(int top) {
    constexpr float kDt = 1.0f / 60.0f;
    long total = 0;
    for (const Spot& s : kRooms) {
        // As bench/room_fps.sh does it: the day starts with the player at the spot (so the
        // clown starts where it would), not with the level's own start.
        Prefs::Reset();
        Engine engine;
        if (!engine.LoadSceneNow("Gameplay")) {
            std::fprintf(stderr, "the house did not load\n");
            return 1;
        }
        auto* game = engine.scene().FindObjectOfType<GamePlayController>();
        if (!game || !game->PlayerInitialPosition) {
            std::fprintf(stderr, "the house has no game controller with a player's start\n");
            return 1;
        }
        game->UseLevelData = false;
        game->PlayerInitialPosition->transform().SetPositionAndRotation(Vec3(s.x, s.eye, s.z),
                                                                         math::Euler(Vec3(0, s.yaw, 0)));
        GameObject* player = nullptr;
        for (int i = 0; i < 3000 && !player; ++i) {
            engine.Frame(kDt);
            player = engine.scene().FindWithTag("Player");
        }
        if (!player) {
            std::fprintf(stderr, "no day began\n");
            return 1;
        }
        // A second and a half into the day, as the screenshots of bench/room_fps.sh: the clown
        // has come out by then.
        for (int i = 0; i < 90; ++i) engine.Frame(kDt);
        const Camera* cam = Camera::main();
        const RenderSystem* rs = RenderSystem::Current();
        const CameraView* view = nullptr;
        for (const CameraView& v : rs->views())
            if (v.camera == cam) view = &v;
        if (!view) {
            std::printf("%s no view\n", s.name);
            continue;
        }
        const SceneDrawList& list = rs->drawList();
        size_t tris = 0;
        std::map<std::string, std::pair<size_t, int>> byMesh;   // triangles, copies
        for (const auto& v : view->visible) {
            const Mesh* m = list.meshes[size_t(v.mesh)].mesh.get();
            if (!m) continue;
            tris += m->triangleCount();
            auto& b = byMesh[m->name];
            b.first += m->triangleCount();
            ++b.second;
        }
        total += long(tris);
        std::vector<std::pair<std::string, std::pair<size_t, int>>> sorted(byMesh.begin(), byMesh.end());
        std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.second.first > b.second.first; });
        std::printf("%s %zu ", s.name, tris);
        for (int i = 0; i < top && i < int(sorted.size()); ++i)
            std::printf(" %s:%zu(%d)", sorted[size_t(i)].first.c_str(), sorted[size_t(i)].second.first,
                        sorted[size_t(i)].second.second);
        std::printf("\n");
    }
    std::printf("all_rooms %ld\n", total);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetEcho(false);
    int i = 1;
    if (i + 1 < argc && std::strcmp(argv[i], "--content") == 0) {
        Files::SetContentDir(argv[i + 1]);
        i += 2;
    }
    if (i < argc && std::strcmp(argv[i], "recipes") == 0) return Recipes();
    if (i < argc && std::strcmp(argv[i], "rooms") == 0) return Rooms(i + 1 < argc ? std::atoi(argv[i + 1]) : 5);
    std::fprintf(stderr, "usage: mesh_triangles [--content DIR] recipes | rooms [TOP]\n");
    return 2;
}
