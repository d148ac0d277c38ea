#pragma once
// Detour objects behind the navigation system, shared with the agents.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/NavMesh.h"

namespace eng {

struct NavMeshSystem::Impl {
    static constexpr unsigned short kWalkFlag = 1;
    static constexpr int kMaxPolys = 512;
    static constexpr int kMaxCorners = 256;

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    int polygons = 0;

    ~Impl();
    void Reset();
    // How far around a point to look for the mesh: an agent's height up and down, a bit sideways.
    static Vec3 SearchExtents(const NavMeshSettings& s) {
        return Vec3(std::max(2.0f, s.agentRadius * 4), std::max(2.0f, s.agentHeight), std::max(2.0f, s.agentRadius * 4));
    }
    uint64_t Nearest(Vec3 p, Vec3 halfExtents, Vec3& out) const;
    bool Path(uint64_t startRef, Vec3 start, Vec3 end, Vec3 searchExtents, NavMeshPath& path) const;
};

}  // namespace eng
