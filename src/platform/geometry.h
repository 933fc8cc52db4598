// The shape of a level as the modules that need it see it, without depending on one another. Static level geometry
// as triangles (the physics world's static colliders, the navigation mesh): a component that contributes ground or
// obstacles implements StaticGeometrySource; the navigation module collects every such component of a scene when
// the scene loads. Rays through the solid world (the follow camera's clear view): the physics system implements
// SolidRays, reached as `engine.system<SolidRays>()`.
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

class GameObject;

struct SolidHit {
    GameObject* object = nullptr;  // the hit collider's
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    bool moves = false;  // a rigid body or a character: it moves by itself
};

class SolidRays {
public:
    virtual ~SolidRays() = default;
    // The closest solid along the ray from `origin` in `direction` (normalised here) within `maxDistance`.
    // Triggers never stop it; a solid the ray starts inside is not hit.
    virtual bool CastSolid(Vec3 origin, Vec3 direction, float maxDistance, SolidHit& hit) = 0;
};

}  // namespace mg
