#pragma once
// Small scenes for the enemy's tests: a floor to walk on, a clown with its brain, sight and kill
// sequence, and a player with the body point the sight aims at. Positions are chosen per test so
// that distances come out exact: clown and player stand at the same height, and the eye and the
// aimed-at point both sit half a unit above their objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/core/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneFile.h"

namespace enemytest {

struct ClownSpec {
    eng::Vec3 position{0};
    float yaw = 0;
    std::string agent;       // extra NavAgent fields, "name: value, ..."
    std::string ai;          // extra ScaryClownAI fields, one "Name: value" per line
    std::string sight;       // extra RayofSight fields
    bool withSight = true;
    std::string children;    // extra children of the clown, YAML at the children's indent
};

struct PlayerSpec {
    eng::Vec3 position{0, 0, 8};
    bool withDeathLook = false;
};

inline std::string Indent(const std::string& lines, int spaces) {
    std::string out, pad(size_t(spaces), ' ');
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find('\n', start);
        if (end == std::string::npos) end = lines.size();
        if (end > start) out += pad + lines.substr(start, end - start) + "\n";
        start = end + 1;
    }
    return out;
}

inline std::string Floor(float size = 40) {
    return fmt::format(R"(
  - name: Floor
    position: [0, -0.5, 0]
    scale: [{0}, 1, {0}]
    components:
      - BoxCollider: {{}}
)",
                       size);
}

inline std::string Clown(const ClownSpec& s) {
    std::string text = fmt::format(R"(
  - name: ClownEnemy
    position: [{}, {}, {}]
    rotation: [0, {}, 0]
    components:
      - NavAgent: {{speed: 1.75, acceleration: 8{}}}
      - Animator: {{controller: clown}}
      - CapsuleCollider: {{isTrigger: true, radius: 0.7, height: 2, center: [0, 1, 0], carveNavMesh: false}}
      - FinalAttack: {{Saw: ClownEnemy/Saw, DeathLook: ClownEnemy/Neck}}
)",
                                   s.position.x, s.position.y, s.position.z, s.yaw, s.agent.empty() ? "" : ", " + s.agent);
    if (s.withSight) text += "      - RayofSight:\n          Eye: ClownEnemy/Neck/Eye\n" + Indent(s.sight, 10);
    text += R"(      - ScaryClownAI:
          Neck: ClownEnemy/Neck
          NeckDefaultLook: ClownEnemy/Front
          LookArrounds: [ClownEnemy/Left, ClownEnemy/Right]
          SourceScareShotClip: scare_stinger
          SourceScareLoopClip: music_loop
)" + Indent(s.ai, 10) +
            R"(    children:
      - name: Neck
        position: [0, 0.5, 0]
        components:
          - SmoothLookAt: {}
        children:
          - name: Eye
      - name: Front
        position: [0, 0.5, 3]
      - name: Left
        position: [-2, 0.5, 1]
      - name: Right
        position: [2, 0.5, 1]
      - name: Saw
        components:
          - ChainSaw: {}
)" + Indent(s.children, 6);
    return text;
}

inline std::string Player(const PlayerSpec& s) {
    std::string text = fmt::format(R"(
  - name: Player
    tag: Player
    position: [{}, {}, {}]
    components:
      - CharacterController: {{height: 1.8, radius: 0.4}}
      - RayFindObjects: {{Objects: [Player/Head]}}
      - NVX_PlayerHealth: {{deadReplacement: EnCorpse}}
)",
                                   s.position.x, s.position.y, s.position.z);
    if (s.withDeathLook)
        text += R"(      - NVX_MouseLook: {axes: MouseX}
      - DeathLook: {Mouse: [Player, Player/Head], DeathLookTargets: [Player/Head]}
)";
    text += R"(    children:
      - name: Head
        position: [0, 0.5, 0]
)";
    if (s.withDeathLook)
        text += R"(        components:
          - NVX_MouseLook: {axes: MouseY}
          - SmoothLookAt: {}
)";
    return text;
}

// An engine of the test's own with the corpse templates the scenes name.
struct World : ::testing::Test {
    eng::LogCapture log;
    std::unique_ptr<eng::Engine> engine;

    void SetUp() override { Fresh(); }
    // A new engine, for each case of a table.
    void Fresh() {
        engine.reset();
        eng::Prefs::Reset();
        eng::Log::Clear();
        engine = std::make_unique<eng::Engine>();
        AddTemplate("EnCorpse", "name: Corpse\ntag: DeadPlayer\n");
        AddTemplate("EnClownCorpse", "name: ClownCorpse\n");
    }
    void TearDown() override {
        engine.reset();
        eng::Prefs::Reset();
    }
    static void AddTemplate(const std::string& name, const std::string& text) {
        std::string error;
        auto t = eng::SceneBuilder::BuildTemplate(text, name, name + ".yaml", error);
        ASSERT_TRUE(t) << error;
        eng::Assets::Add(eng::Template::kAssetKind, name, t);
    }
    void Load(const std::string& objects, const std::string& settings = "{navigation: {agentRadius: 0.3}}") {
        ASSERT_TRUE(engine->LoadSceneFromText("settings: " + settings + "\nobjects:\n" + objects, "EnemyTest")) << log.Dump();
    }
    void Frames(int n, float dt = 1 / 50.f) { engine->RunFrames(n, dt); }
    // Frames of 1/50 s, so one physics step each.
    void Run(float seconds) { Frames(int(seconds * 50 + 0.5f)); }
    template <class T> T* On(const char* path) {
        eng::GameObject* g = eng::Find(path);
        return g ? g->GetComponent<T>() : nullptr;
    }
};

}  // namespace enemytest
