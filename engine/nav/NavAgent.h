#pragma once
// An agent that walks the navigation mesh toward its destination: it accelerates up to `speed`,
// turns its object at `angularSpeed` (degrees per second), brakes before the end when
// `autoBraking` is on, and never leaves the mesh. It moves after every Update of the frame.
// Standing still (arrived, stopped, no path) its velocity is exactly zero.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Math.h"

namespace eng {

class NavMeshSystem;

class NavAgent : public Component {
    ENG_CLASS(NavAgent, Component)
public:
    float speed = 3.5f;
    float angularSpeed = 120;
    float acceleration = 8;
    float stoppingDistance = 0;
    bool autoBraking = true;
    bool updateRotation = true;
    bool updatePosition = true;
    bool isStopped = false;
    float baseOffset = 0;   // the object stands this far above the mesh

    // False, with a log line, when the destination is on no mesh: the last destination stays.
    bool SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    bool Warp(Vec3 position);
    void ResetPath();

    Vec3 velocity() const { return velocity_; }
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }   // paths are found at once
    float remainingDistance() const { return remainingDistance_; }
    bool isOnNavMesh() const { return polyRef_ != 0; }
    const std::vector<Vec3>& pathCorners() const { return corners_; }
    Vec3 nextPosition() const { return meshPosition_; }

    void OnEnable() override;
    void OnDisable() override;

    void Step(float dt);   // the system's per-frame walk

private:
    bool Snap(Vec3 p);
    bool Replan();
    NavMeshSystem* system_ = nullptr;
    Vec3 destination_{0};
    Vec3 destinationField_{0}, lastDestinationField_{0};
    Vec3 velocity_{0};
    bool hasPath_ = false;
    bool pathPendingField_ = false;
    float remainingDistance_ = 0;
    std::vector<Vec3> corners_;
    size_t corner_ = 0;
    uint64_t polyRef_ = 0;
    uint64_t meshRevision_ = 0;
    Vec3 meshPosition_{0};
    Vec3 writtenPosition_{0};
    bool wantsPath_ = false;
    bool reportedOffMesh_ = false;
};

}  // namespace eng
