// Inside the navigation module only: the mesh's Detour data and small helpers shared by the mesh, the system and
// the agents. Nothing outside src/platform/nav/ includes this file.
#pragma once

#include <string>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/nav/nav_mesh.h"

namespace mg {

struct NavMesh::Impl {
    NavMeshBuildSettings settings;
    dtNavMesh* mesh = nullptr;  // null for an empty mesh
    dtNavMeshQuery* query = nullptr;
    int polygons = 0;
    int tiles = 0;
    float extent = 0;   // the larger horizontal side of the built geometry's bounds
    std::string error;  // why a build gave no mesh though there was something walkable; empty otherwise

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl();

    // The box around a point that path ends and agents are looked up in.
    void PlacementExtents(float* halfExtents) const;
    // The nearest polygon to p within the box, by Detour's measure (a point above a polygon is near it).
    dtPolyRef Nearest(Vec3 p, const float* halfExtents, const dtQueryFilter& filter, float* nearest) const;
};

namespace nav {

inline void ToDt(Vec3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
inline Vec3 FromDt(const float* v) { return {v[0], v[1], v[2]}; }

// A polygon's flags are the area mask bit of its area, so an area mask is a Detour include mask.
inline unsigned short AreaFlags(int area) { return static_cast<unsigned short>(NavAreaMask(area)); }
inline void SetMask(dtQueryFilter& filter, int areaMask) {
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
}

}  // namespace nav
}  // namespace mg
