#pragma once
// The navigation mesh: built with Recast from the scene's static solid colliders, queried with
// Detour. One per engine; the static NavMesh functions work on the current engine's.
//
// What shapes the mesh: every enabled collider on an active object that is not a trigger, not a
// character controller, not part of a moving (non-kinematic) rigid body, has `carveNavMesh` on
// and sits on a layer of `layerMask`. Doors turn `carveNavMesh` off so agents walk through
// doorways; the clown opens doors itself.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "engine/scene/Engine.h"

namespace eng {

class NavAgent;

struct NavMeshSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45;   // degrees
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
    int layerMask = ~0;
};

struct NavMeshHit {
    Vec3 position{0};
    float distance = 0;
    bool hit = false;
};

enum class NavMeshPathStatus : int { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

struct NavMeshPath {
    std::vector<Vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    float length() const;
};

class NavMeshSystem : public EngineSystem {
public:
    explicit NavMeshSystem(Engine& engine);
    ~NavMeshSystem() override;
    static NavMeshSystem* Current();

    void AfterUpdate() override;   // agents walk here, after every Update of the frame
    void SceneLoaded(const Value& settings) override;

    bool Build();
    bool Build(const NavMeshSettings& s);
    // Builds the mesh of the current scene if nothing has tried yet (an agent created after the
    // scene loaded, in a scene without navigation settings). True when there is a mesh.
    bool EnsureMesh();
    void SceneUnloading() override;
    const NavMeshSettings& settings() const { return settings_; }
    bool hasMesh() const;
    int polygonCount() const;
    uint64_t revision() const { return revision_; }   // changes with every build

    bool SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance);
    bool CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path);

    // For agents.
    struct Impl;
    Impl& impl() const { return *impl_; }
    void AddAgent(NavAgent* a);
    void RemoveAgent(NavAgent* a);

private:
    Engine& engine_;
    NavMeshSettings settings_;
    std::unique_ptr<Impl> impl_;
    std::vector<NavAgent*> agents_;
    uint64_t revision_ = 0;
    bool tried_ = false;
};

class NavMesh {
public:
    static bool Build();
    static bool Build(const NavMeshSettings& s);
    static bool SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance);
    static bool CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path);
};

}  // namespace eng
