// What a camera is handed to draw: only what it can see, lit only by the lights that reach it,
// and a shadow map drawn again only when something in the light's cone moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Visibility.h"
#include "engine/render/VisibilityPortal.h"
#include "engine/render/VisibilityRoom.h"
#include "engine/scene/Engine.h"

using namespace eng;

namespace {

GameObject* Crate(Engine& e, const std::string& name, Vec3 at, int layer = 0) {
    GameObject* g = e.CreateObject(name);
    g->transform().SetPosition(at);
    g->SetLayer(layer);
    g->AddComponent<MeshRenderer>()->mesh = MeshRef::Named("Cube");
    return g;
}

// The names of the objects the first camera draws, in the scene's order.
std::vector<std::string> Drawn(Engine& e) {
    std::vector<std::string> out;
    const auto& view = RenderSystem::Current()->views().at(0);
    const auto& list = RenderSystem::Current()->drawList();
    for (const auto& v : view.visible) {
        const MeshDraw& d = list.meshes[size_t(v.mesh)];
        for (MeshRenderer* r : e.scene().FindObjectsOfType<MeshRenderer>())
            if (r->mesh.ptr == d.mesh && Vec3(d.model[3]) == r->transform().position()) out.push_back(r->gameObject().name());
    }
    return out;
}

NullRenderBackend& Backend() { return static_cast<NullRenderBackend&>(RenderSystem::Current()->backend()); }

}  // namespace

TEST(VisibilityTest, OnlyWhatTheCameraCanSeeIsDrawn) {
    Engine engine;
    GameObject* eye = engine.CreateObject("Camera");
    auto* cam = eye->AddComponent<Camera>();
    cam->cullingMask = ~(1 << 9);
    Crate(engine, "Ahead", {0, 0, 5});
    Crate(engine, "Behind", {0, 0, -5});
    Crate(engine, "FarLeft", {-40, 0, 5});        // outside the 60 degree view
    Crate(engine, "BeyondFarPlane", {0, 0, 80});
    Crate(engine, "HiddenLayer", {0, 0.5f, 6}, 9);
    Crate(engine, "Straddling", {0, 0, 0});       // around the eye: part of it is in view
    cam->farClipPlane = 50;
    engine.Frame(0.02f);
    EXPECT_EQ(Drawn(engine), (std::vector<std::string>{"Ahead", "Straddling"}));
    EXPECT_EQ(Backend().drawCalls(), 2);

    eye->transform().SetEulerAngles({0, 180, 0});
    engine.Frame(0.02f);
    EXPECT_EQ(Drawn(engine), (std::vector<std::string>{"Behind", "Straddling"}));
    eye->transform().SetEulerAngles({0, -90, 0});   // now facing -X
    engine.Frame(0.02f);
    EXPECT_EQ(Drawn(engine), (std::vector<std::string>{"FarLeft", "Straddling"}));
}

TEST(VisibilityTest, EachMeshIsLitOnlyByTheLightsThatReachIt) {
    Engine engine;
    engine.CreateObject("Camera")->AddComponent<Camera>();
    Crate(engine, "NearLamp", {0, 0, 5});
    Crate(engine, "FarFromLamp", {8, 0, 20});
    auto light = [&](const std::string& name, LightType type, Vec3 at, float range) {
        GameObject* g = engine.CreateObject(name);
        g->transform().SetPosition(at);
        auto* l = g->AddComponent<Light>();
        l->type = type;
        l->range = range;
        return l;
    };
    light("Moon", LightType::Directional, {0, 10, 0}, 0);
    light("Lamp", LightType::Point, {0, 1.5f, 5}, 2.5f);
    light("BehindTheEye", LightType::Point, {0, 0, -20}, 5);   // its reach ends behind the camera
    Light* off = light("Off", LightType::Point, {8, 0, 20}, 5);
    off->intensity = 0;
    engine.Frame(0.02f);

    const auto& view = RenderSystem::Current()->views().at(0);
    const auto& list = RenderSystem::Current()->drawList();
    ASSERT_EQ(view.lights.size(), 2u) << "the moon and the lamp";
    EXPECT_EQ(list.lights[size_t(view.lights[0])].type, LightType::Directional);
    EXPECT_EQ(list.lights[size_t(view.lights[1])].range, 2.5f);
    ASSERT_EQ(view.visible.size(), 2u);
    EXPECT_EQ(view.visible[0].lightCount, 2) << "the moon and the lamp above it";
    EXPECT_EQ(view.visible[1].lightCount, 1) << "only the moon";
    EXPECT_EQ(view.visible[1].lights[0], 0);
}

TEST(VisibilityTest, ASpotLightLightsOnlyWhatIsInItsCone) {
    Engine engine;
    engine.CreateObject("Camera")->AddComponent<Camera>();
    auto* torch = engine.CreateObject("Flashlight")->AddComponent<Light>();
    torch->type = LightType::Spot;
    torch->range = 20;
    torch->spotAngle = 30;
    Crate(engine, "InTheBeam", {0, 0, 5});
    Crate(engine, "BesideTheBeam", {3.2f, 0, 4});   // in view, 30 degrees off the beam's axis
    engine.Frame(0.02f);
    const auto& view = RenderSystem::Current()->views().at(0);
    ASSERT_EQ(view.visible.size(), 2u);
    EXPECT_EQ(view.visible[0].lightCount, 1);
    EXPECT_EQ(view.visible[1].lightCount, 0);
}

// The quality level's light count: a mesh keeps the lights that add the most to it, the one
// held at the eye always, whatever order the view has them in.
TEST(VisibilityTest, AMeshIsShadedByItsBrightestLightsUpToTheQualityLevelsCount) {
    Engine engine;
    engine.CreateObject("Camera")->AddComponent<Camera>();
    Crate(engine, "Crate", {0, 0, 6});
    auto lamp = [&](const std::string& name, LightType type, Vec3 at, float range, float intensity) {
        GameObject* g = engine.CreateObject(name);
        g->transform().SetPosition(at);
        auto* l = g->AddComponent<Light>();
        l->type = type;
        l->range = range;
        l->intensity = intensity;
        l->spotAngle = 60;
    };
    lamp("Flashlight", LightType::Spot, {0, 0, 0}, 20, 0.5f);   // at the eye: the faintest, kept
    // Nearer the camera first in the view's order, which is not the order of what they add.
    lamp("FaintNear", LightType::Point, {0, 2, 3.5f}, 3.0f, 0.1f);
    lamp("EdgeOfRange", LightType::Point, {3.5f, 0, 6}, 4.0f, 1);
    lamp("Bright", LightType::Point, {0, 1.5f, 7}, 6, 2);
    lamp("Close", LightType::Point, {-1.2f, 0, 6}, 5, 1);
    lamp("Strong", LightType::Point, {0, -1.5f, 8}, 8, 3);
    lamp("Mid", LightType::Point, {1.5f, 1, 7}, 5, 1);
    auto kept = [&](int count) {
        EXPECT_TRUE(QualitySettings::SetPixelLightCount(count));
        engine.Frame(0.02f);
        const auto& view = RenderSystem::Current()->views().at(0);
        const auto& list = RenderSystem::Current()->drawList();
        std::vector<float> ranges;   // each lamp's range names it
        for (const auto& v : view.visible)
            for (int k = 0; k < v.lightCount; ++k) ranges.push_back(list.lights[size_t(view.lights[v.lights[k]])].range);
        std::sort(ranges.begin(), ranges.end());
        return ranges;
    };
    EXPECT_EQ(kept(8).size(), 7u);
    // The flashlight (20), then Strong (8), Bright (6) and the nearer of the two of range 5.
    EXPECT_EQ(kept(4), (std::vector<float>{5, 6, 8, 20}));
    EXPECT_EQ(kept(1), (std::vector<float>{20}));
    EXPECT_FALSE(QualitySettings::SetPixelLightCount(0));
    EXPECT_FALSE(QualitySettings::SetPixelLightCount(9));
    EXPECT_EQ(QualitySettings::pixelLightCount(), 1) << "a refused count keeps the last one";
    QualitySettings::SetQualityLevel(QualitySettings::kDefaultLevel);
}

TEST(VisibilityTest, ShadowMapIsDrawnAgainOnlyWhenSomethingInTheConeMoves) {
    Engine engine;
    GameObject* eye = engine.CreateObject("Camera");
    eye->AddComponent<Camera>();
    GameObject* torch = engine.CreateObject("Flashlight");
    auto* l = torch->AddComponent<Light>();
    l->type = LightType::Spot;
    l->range = 20;
    l->spotAngle = 40;
    l->shadows = LightShadows::Hard;
    GameObject* lit = Crate(engine, "InTheBeam", {0, 0, 6});
    GameObject* outside = Crate(engine, "BehindTheTorch", {0, 0, -6});
    Crate(engine, "AlsoInTheBeam", {0.5f, 0, 10});

    engine.RunFrames(3, 0.02f);
    const auto& view = RenderSystem::Current()->views().at(0);
    EXPECT_EQ(view.shadowLight, 0);
    EXPECT_EQ(view.shadowCasters.size(), 2u) << "the two crates in the cone";
    EXPECT_EQ(Backend().shadowMapRenders(), 1) << "nothing moved: the first map still holds";

    struct Step {
        const char* what;
        std::function<void()> change;
        int renders;   // after it
    };
    const Step steps[] = {
        {"a crate outside the cone moves", [&] { outside->transform().SetPosition({1, 0, -7}); }, 1},
        {"the camera alone turns", [&] { eye->transform().SetEulerAngles({0, 20, 0}); }, 1},
        {"a crate in the cone moves", [&] { lit->transform().SetPosition({0.2f, 0, 6}); }, 2},
        {"a crate moves into the cone", [&] { outside->transform().SetPosition({0, 0, 14}); }, 3},
        {"the light turns", [&] { torch->transform().SetEulerAngles({0, 5, 0}); }, 4},
        {"nothing", [] {}, 4},
        {"the light is switched off", [&] { l->SetEnabled(false); }, 4},
        {"and on again, where it was", [&] { l->SetEnabled(true); }, 4},
    };
    for (const Step& s : steps) {
        s.change();
        engine.RunFrames(2, 0.02f);
        EXPECT_EQ(Backend().shadowMapRenders(), s.renders) << s.what;
    }
}

TEST(VisibilityTest, FrustumTouchesBoxesAndSpheresInsideOrAcrossItsPlanes) {
    // Looking down +Z from the origin, 90 degrees, near 1, far 10.
    glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 10.0f);
    Frustum f = Frustum::FromMatrix(proj);
    struct Case {
        Vec3 lo, hi;
        bool touches;
    } cases[] = {
        {{-0.5f, -0.5f, 4}, {0.5f, 0.5f, 5}, true},     // inside
        {{-0.5f, -0.5f, 9.5f}, {0.5f, 0.5f, 12}, true},  // across the far plane
        {{-0.5f, -0.5f, 11}, {0.5f, 0.5f, 12}, false},   // beyond it
        {{-0.5f, -0.5f, -3}, {0.5f, 0.5f, -2}, false},   // behind the eye
        {{5.5f, 0, 4}, {6, 1, 5}, false},                // right of the 45 degree edge at z 5
        {{4.5f, 0, 4}, {6, 1, 5}, true},                 // across it
    };
    for (const Case& c : cases) EXPECT_EQ(f.Touches(c.lo, c.hi), c.touches) << c.lo.x << " " << c.lo.z;
    EXPECT_TRUE(f.Touches(Vec3(0, 0, -1), 2.5f));
    EXPECT_FALSE(f.Touches(Vec3(0, 0, -3), 2.5f));

    Vec3 lo, hi;   // a unit box turned 45 degrees about Y and moved: its world box grows by sqrt 2
    glm::mat4 m = glm::translate(glm::mat4(1), Vec3(1, 2, 3)) * glm::rotate(glm::mat4(1), glm::radians(45.0f), Vec3(0, 1, 0));
    WorldBounds(m, Vec3(-0.5f), Vec3(0.5f), lo, hi);
    EXPECT_NEAR(hi.x - lo.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(hi.y - lo.y, 1.0f, 1e-5f);
    EXPECT_NEAR(lo.y, 1.5f, 1e-5f);
    EXPECT_NEAR((lo.z + hi.z) * 0.5f, 3.0f, 1e-5f);
}

namespace {

// Three rooms in a row along +Z (A, B, C, 4 m each) and D beside A along +X, 3 m high. A 1 m
// doorway joins A and B in line with the eye, B's doorway into C lies off to the side, A's
// doorway into D is in its east wall, and a window in C's far wall opens onto the outside.
struct Rooms {
    Engine engine;
    GameObject* eye;
    Rooms() {
        eye = engine.CreateObject("Camera");
        eye->AddComponent<Camera>()->farClipPlane = 100;
        eye->transform().SetPosition({0, 1.5f, 1});
        auto room = [&](const char* name, Vec3 centre, Vec3 size) {
            GameObject* g = engine.CreateObject(name);
            g->transform().SetPosition(centre);
            g->AddComponent<VisibilityRoom>()->size = size;
        };
        auto portal = [&](Vec3 centre, Vec3 size) {
            GameObject* g = engine.CreateObject("Portal");
            g->transform().SetPosition(centre);
            g->AddComponent<VisibilityPortal>()->size = size;
        };
        room("A", {0, 1.5f, 2}, {8, 3, 4});
        room("B", {0, 1.5f, 6}, {8, 3, 4});
        room("C", {0, 1.5f, 10}, {8, 3, 4});
        room("D", {6, 1.5f, 2}, {4, 3, 4});
        portal({0, 1.1f, 4}, {1, 2.2f, 0.6f});      // A - B
        portal({3, 1.1f, 8}, {1, 2.2f, 0.6f});      // B - C, off to the side
        portal({4, 1.1f, 2}, {0.6f, 2.2f, 1});      // A - D
        portal({3, 1.5f, 12}, {1.4f, 1.4f, 0.6f});  // C's window
        Crate(engine, "InA", {0, 1, 3});
        Crate(engine, "InB", {0, 1, 6});
        Crate(engine, "InBAside", {-2.5f, 1, 6.5f});   // in B, but not where the doorway looks
        Crate(engine, "InC", {3, 1, 10});
        Crate(engine, "InD", {6, 1, 2});
        Crate(engine, "Outside", {3, 1, 16});
    }
};

}  // namespace

TEST(VisibilityTest, FromARoomOnlyWhatItsPortalsLetThroughIsDrawn) {
    Rooms r;
    struct Case {
        const char* what;
        Vec3 at, turn;
        std::vector<std::string> drawn;
    } cases[] = {
        {"A, looking through the doorway into B", {0, 1.5f, 1}, {0, 0, 0}, {"InA", "InB"}},
        {"A, looking at the doorway into D", {-2, 1.5f, 2}, {0, 90, 0}, {"InA", "InD"}},
        {"B, seeing C and the window through its side doorway", {3, 1.5f, 6.5f}, {0, 0, 0}, {"InC", "Outside"}},
        {"B, looking back through the doorway into A", {0, 1.5f, 7}, {0, 180, 0}, {"InA", "InB"}},
        {"C, through its window", {3, 1.5f, 9}, {0, 0, 0}, {"InC", "Outside"}},
        {"C, turned from its window and doorway", {0, 1.5f, 10}, {0, -90, 0}, {}},
        {"in no room: everything in view", {0, 1.5f, -6}, {0, 0, 0}, {"InA", "InB", "InBAside", "InC", "InD", "Outside"}},
    };
    for (const Case& c : cases) {
        r.eye->transform().SetPosition(c.at);
        r.eye->transform().SetEulerAngles(c.turn);
        r.engine.Frame(0.02f);
        EXPECT_EQ(Drawn(r.engine), c.drawn) << c.what;
    }
    const auto& view = RenderSystem::Current()->views().at(0);
    EXPECT_EQ(view.room, -1);
    r.eye->transform().SetPosition({0, 1.5f, 1});
    r.eye->transform().SetEulerAngles({0, 0, 0});
    r.engine.Frame(0.02f);
    EXPECT_EQ(RenderSystem::Current()->views().at(0).room, 0);
    EXPECT_EQ(RenderSystem::Current()->views().at(0).visibleRooms, 0b11u) << "A and B";
}

// A doorway that reaches behind the eye shows the room beyond only where it is on the screen.
TEST(VisibilityTest, ADoorwayBesideTheCameraLeadsOnlyWhereItIsInView) {
    Rooms r;
    struct Case {
        const char* what;
        Vec3 at, turn;
        uint64_t rooms;
    } cases[] = {
        // D's doorway reaches past the eye's plane a metre and more aside, out of the view; B's
        // doorway is ahead along the wall.
        {"in A beside the doorway into D, looking away along the wall", {3.9f, 1.5f, 3.7f}, {0, -90, 0}, 0b11u},
        {"in A in the doorway into B, looking through it (and on into C)", {0, 1.5f, 3.9f}, {0, 0, 0}, 0b111u},
        {"in A in the doorway into D, looking through it", {3.9f, 1.5f, 2}, {0, 90, 0}, 0b1001u},
    };
    for (const Case& c : cases) {
        r.eye->transform().SetPosition(c.at);
        r.eye->transform().SetEulerAngles(c.turn);
        r.engine.Frame(0.02f);
        EXPECT_EQ(RenderSystem::Current()->views().at(0).visibleRooms, c.rooms) << c.what;
    }
}

// Frosted glass: a window that lets a lamp's light through and nothing seen through it.
TEST(VisibilityTest, AFrostedWindowLetsLightThroughButNoView) {
    Rooms r;
    GameObject* lamp = r.engine.CreateObject("GardenLamp");
    lamp->transform().SetPosition({3, 1.5f, 13});   // outside, just beyond C's window
    auto* l = lamp->AddComponent<Light>();
    l->type = LightType::Point;
    l->range = 4;
    r.eye->transform().SetPosition({3, 1.5f, 9});   // in C, facing its window
    auto litBy = [&](const char* crate) {
        const auto& view = RenderSystem::Current()->views().at(0);
        const auto& list = RenderSystem::Current()->drawList();
        for (const auto& v : view.visible) {
            const MeshDraw& d = list.meshes[size_t(v.mesh)];
            if (Vec3(d.model[3]) != r.engine.scene().Find(crate)->transform().position()) continue;
            for (int k = 0; k < v.lightCount; ++k)
                if (list.lights[size_t(view.lights[v.lights[k]])].range == 4) return true;
        }
        return false;
    };
    r.engine.Frame(0.02f);
    EXPECT_EQ(Drawn(r.engine), (std::vector<std::string>{"InC", "Outside"})) << "clear glass";
    EXPECT_TRUE(litBy("InC"));
    for (VisibilityPortal* p : r.engine.scene().FindObjectsOfType<VisibilityPortal>())
        if (p->size.x == 1.4f) p->seeThrough = false;
    r.engine.Frame(0.02f);
    EXPECT_EQ(Drawn(r.engine), (std::vector<std::string>{"InC"})) << "frosted";
    EXPECT_TRUE(litBy("InC")) << "the garden's lamp still lights the room";
}

// A, B and C have a shell of their own, D's walls are its own skins.
TEST(VisibilityTest, FromOutsideTheShellAndWhatTheWindowShowsAreDrawn) {
    Rooms r;
    for (VisibilityRoom* room : r.engine.scene().FindObjectsOfType<VisibilityRoom>())
        room->shelled = room->gameObject().name() != "D";
    auto slab = [&](const char* name, Vec3 at, Vec3 size) { Crate(r.engine, name, at)->transform().SetLocalScale(size); };
    slab("OuterSkin", {-2, 1.5f, 12.05f}, {4, 3, 0.1f});    // the house's own skin on C's far wall, in no room
    slab("ThickWall", {1, 1.5f, 12}, {1, 3, 0.4f});         // half in C, half out
    slab("CInnerSkin", {-2, 1.5f, 11.95f}, {4, 3, 0.1f});   // C's paper behind the outer skin
    slab("BWallToA", {0, 1.5f, 4.05f}, {8, 3, 0.1f});       // B's side of its wall with A
    struct Case {
        const char* what;
        Vec3 at, turn;
        std::vector<std::string> drawn;
    } cases[] = {
        {"before C's window: the outside, the shell, C through the window, B's wall through C's doorway and D",
         {3, 1.5f, 20}, {0, 180, 0}, {"InC", "InD", "Outside", "OuterSkin", "ThickWall", "BWallToA"}},
        {"before A's blind wall: the outside and D, not C's window from behind", {0, 1.5f, -6}, {0, 0, 0},
         {"InD", "Outside", "OuterSkin", "ThickWall"}},
        {"beside the house, on the inner side of the window's wall: not into C", {12, 1.5f, 10}, {0, -90, 0},
         {"Outside", "OuterSkin", "ThickWall"}},
    };
    for (const Case& c : cases) {
        r.eye->transform().SetPosition(c.at);
        r.eye->transform().SetEulerAngles(c.turn);
        r.engine.Frame(0.02f);
        EXPECT_EQ(Drawn(r.engine), c.drawn) << c.what;
        EXPECT_EQ(RenderSystem::Current()->views().at(0).room, -1) << c.what;
    }
    r.eye->transform().SetPosition({3, 1.5f, 20});
    r.eye->transform().SetEulerAngles({0, 180, 0});
    r.engine.Frame(0.02f);
    EXPECT_EQ(RenderSystem::Current()->views().at(0).visibleRooms, (1ull << kMaxRooms) | 0b110u) << "the outside, B and C";

    // From inside C the outer skin, off the window, is not drawn; the thick wall is C's too.
    r.eye->transform().SetPosition({0, 1.5f, 9});
    r.eye->transform().SetEulerAngles({0, 0, 0});
    r.engine.Frame(0.02f);
    EXPECT_EQ(Drawn(r.engine), (std::vector<std::string>{"ThickWall", "CInnerSkin"}));
}

TEST(VisibilityTest, ALampLightsItsOwnRoomAndTheNextButNotThroughTwoWalls) {
    Rooms r;
    auto lamp = [&](const char* name, LightType type, Vec3 at, float range) {
        GameObject* g = r.engine.CreateObject(name);
        g->transform().SetPosition(at);
        auto* l = g->AddComponent<Light>();
        l->type = type;
        l->range = range;
        l->spotAngle = 60;
        return g;
    };
    lamp("LampInB", LightType::Point, {0, 2.5f, 6}, 6);
    lamp("LampInC", LightType::Point, {0, 2.5f, 9}, 8);   // reaches A's crate, but two rooms away
    lamp("LampInD", LightType::Point, {5, 2.5f, 2}, 6);
    lamp("Torch", LightType::Spot, {0, 1.5f, 1}, 30);     // held at the eye
    // In B's corner behind A's wall: in reach of A's west crate, but not by way of the doorway.
    lamp("LampInBCorner", LightType::Point, {-3, 2, 5.5f}, 3.5f);
    Crate(r.engine, "InAWest", {-2, 1, 3.2f});
    r.engine.Frame(0.02f);
    const auto& view = RenderSystem::Current()->views().at(0);
    const auto& list = RenderSystem::Current()->drawList();
    auto litBy = [&](Vec3 crate) {
        std::vector<std::string> lights;
        for (const auto& v : view.visible) {
            const MeshDraw& d = list.meshes[size_t(v.mesh)];
            if (Vec3(d.model[3]) != crate) continue;
            for (int k = 0; k < v.lightCount; ++k) {
                const LightDraw& l = list.lights[size_t(view.lights[v.lights[k]])];
                lights.push_back(l.type == LightType::Spot     ? "Torch"
                                 : l.position.z == 6   ? "LampInB"
                                 : l.position.z == 5.5f ? "LampInBCorner"
                                 : l.position.z == 9   ? "LampInC"
                                                       : "LampInD");
            }
        }
        std::sort(lights.begin(), lights.end());
        return lights;
    };
    EXPECT_EQ(litBy({0, 1, 3}), (std::vector<std::string>{"LampInB", "LampInBCorner", "LampInD", "Torch"})) << "the crate in A";
    EXPECT_EQ(litBy({-2, 1, 3.2f}), (std::vector<std::string>{"LampInB", "Torch"})) << "A's west crate, out of the corner lamp's reach through the doorway";
    EXPECT_EQ(litBy({0, 1, 6}), (std::vector<std::string>{"LampInB", "LampInBCorner", "LampInC", "Torch"})) << "the crate in B";
}

TEST(VisibilityTest, APortalInNoRoomOrAcrossThreeIsSaidOnce) {
    LogCapture log;
    Rooms r;
    GameObject* stray = r.engine.CreateObject("StrayPortal");
    stray->transform().SetPosition({40, 1, 40});
    stray->AddComponent<VisibilityPortal>();
    r.engine.RunFrames(3, 0.02f);
    EXPECT_EQ(log.Count("the visibility portal \"StrayPortal\" lies in 0 rooms; it joins nothing"), 1) << log.Dump();
    EXPECT_EQ(Drawn(r.engine), (std::vector<std::string>{"InA", "InB"})) << "it changes nothing";

    GameObject* wide = r.engine.CreateObject("WidePortal");   // across A, B and C
    wide->transform().SetPosition({0, 1, 6});
    wide->AddComponent<VisibilityPortal>()->size = {1, 2, 10};
    r.engine.RunFrames(3, 0.02f);
    EXPECT_EQ(log.Count("the visibility portal \"WidePortal\" lies in 3 rooms; it joins only the first two"), 1) << log.Dump();
}
