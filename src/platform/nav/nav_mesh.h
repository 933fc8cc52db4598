// The navigation mesh: the walkable surface of a level as convex polygons, built from the level's static geometry,
// with nearest-point sampling and path finding. Creatures walk it through NavMeshAgent (nav_agent.h).
//
// Areas: every walkable polygon has an area type 1..16 taken from the triangles it was built from (TriangleSoup:
// 0 is not walkable, 1 is the first walkable area). Queries take an area mask whose bit (area - 1) admits area
// `area`: mask 1 is the first area only, mask 2 the second, 3 both, and kNavAllAreas (-1) every area. Triangles
// with an area above 16 are treated as not walkable.
#pragma once

#include <memory>
#include <vector>

#include "platform/geometry.h"
#include "platform/math.h"

namespace mg {

constexpr int kNavAllAreas = -1;
constexpr int kNavMaxArea = 16;
// The mask that admits one area type.
constexpr int NavAreaMask(int area) { return area >= 1 && area <= kNavMaxArea ? 1 << (area - 1) : 0; }

// How finely and for what size of creature the mesh is built. The mesh keeps `agentRadius` away from walls and
// drops places with less headroom than `agentHeight`; agents of another size walk the same mesh.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;     // highest step walked up or down
    float agentSlope = 45.0f;    // steepest walkable slope, degrees
    float cellSize = 0.25f;      // voxel size across (x, z): finer is more exact and slower to build
    float cellHeight = 0.2f;     // voxel size up (y)
    int tileSize = 64;           // voxels along a tile side; tiles build in parallel
    float minIslandArea = 2.0f;  // walkable patches smaller than this (square units) are dropped
    int threads = 0;             // build threads; 0 is one per hardware thread
};

struct NavMeshHit {
    Vec3 position;         // the point found on the mesh
    float distance = 0;    // from the query point to `position`
    int mask = 0;          // the area mask of the polygon found (NavAreaMask of its area)
    bool hit = false;
};

enum class NavPathStatus { Complete, Partial, Invalid };

// A path as the corner points an agent walks through, start and end included.
struct NavMeshPath {
    std::vector<Vec3> corners;
    // Complete when it reaches the end point; Partial when the end cannot be reached from the start and the path
    // goes to the reachable point closest to it; Invalid when the start or the end is not near the mesh.
    NavPathStatus status = NavPathStatus::Invalid;
    float Length() const;
};

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds a mesh from world-space triangles. Never null: geometry with nothing walkable gives an empty mesh.
    static std::unique_ptr<NavMesh> Build(const TriangleSoup& geometry, const NavMeshBuildSettings& settings = {});
    // Why the build gave no mesh although the geometry had something walkable (empty when it did not fail).
    const std::string& buildError() const;

    // The point of the mesh nearest to `source` (straight-line distance) among the polygons the mask admits,
    // if one lies within `maxDistance`; `hit` tells either way.
    bool Sample(Vec3 source, NavMeshHit& hit, float maxDistance, int areaMask) const;
    // A path over the polygons the mask admits. `from` and `to` must each lie within about one agent height
    // (and two units across) of the mesh; false with an Invalid path otherwise. True for complete and partial paths.
    bool FindPath(Vec3 from, Vec3 to, int areaMask, NavMeshPath& path) const;

    bool empty() const;
    int polygonCount() const;
    int tileCount() const;
    const NavMeshBuildSettings& settings() const;
    // The widest agent the mesh can hold: half its larger side, and never less than the agent it was built for.
    // A wider agent would only make every nearest-polygon search cover an enormous box.
    float largestAgentRadius() const;

    // ---- the current engine's mesh (the one its navigation system built for the loaded scene)
    static NavMesh* Current();  // null without a navigation system or before a scene built one
    // As Sample on the current mesh; false (hit.hit false) when there is none.
    static bool SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance, int areaMask);
    static bool CalculatePath(Vec3 from, Vec3 to, int areaMask, NavMeshPath& path);

    // The module's own access to the underlying data.
    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    NavMesh();
    std::unique_ptr<Impl> impl_;
};

}  // namespace mg
