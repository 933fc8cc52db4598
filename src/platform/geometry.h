// Static level geometry as triangles, shared by the modules that need the shape of a level (the physics world's
// static colliders, the navigation mesh). A component that contributes ground or obstacles implements
// StaticGeometrySource; the navigation module collects every such component of a scene when the scene loads.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace mg {

struct TriangleSoup {
    std::vector<Vec3> vertices;        // world space
    std::vector<int> indices;          // three per triangle
    std::vector<std::uint8_t> areas;   // one per triangle: 0 not walkable, 1.. walkable area types (1 is the first)
};

class StaticGeometrySource {
public:
    virtual ~StaticGeometrySource() = default;
    // Appends this component's triangles in world space with their area type.
    virtual void AppendTriangles(TriangleSoup& out) const = 0;
};

}  // namespace mg
