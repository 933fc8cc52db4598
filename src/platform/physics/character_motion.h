// The collide-and-slide motion of a character capsule, written against two queries of the world so that it knows
// nothing of the collision library. Positions are the capsule's centre in world space; up is +y.
#pragma once

#include "platform/math.h"

namespace mg::physics {

struct SweepHit {
    bool hit = false;
    float distance = 0;  // along the sweep, to first contact
    Vec3 normal;         // of the surface hit, pointing back towards the capsule
};

class CapsuleQueries {
public:
    virtual ~CapsuleQueries() = default;
    // The first blocking contact when the capsule moves its centre from `from` to `to`, ignoring surfaces it
    // moves away from or along.
    virtual SweepHit Sweep(Vec3 from, Vec3 to) = 0;
    // A position near `at` where the capsule overlaps no solid (at itself when it overlaps none).
    virtual Vec3 Depenetrate(Vec3 at) = 0;
    // The surface straight below the capsule's centre within `reach`, ignoring the capsule itself.
    virtual bool Below(Vec3 centre, float reach, Vec3& normal, float& distance) = 0;
};

struct MotionParams {
    float skin = 0.01f;        // gap kept from surfaces
    float radius = 0.5f;       // of the capsule
    float halfSegment = 0.5f;  // from the capsule's centre to the centres of its end spheres
    float stepOffset = 0.3f;   // highest step climbed
    float minGroundY = 0.7f;   // cosine of the slope limit: ground normals with y at least this are walkable
};

struct MotionResult {
    Vec3 position;
    int flags = 0;          // CollisionFlags
    bool grounded = false;  // ends standing on walkable ground
};

// Moves the capsule by `motion`: upward part first, then the horizontal part (sliding along walls, climbing
// walkable slopes, stepping up obstacles no higher than the step offset when it starts on the ground), then the
// downward part, which also keeps a grounded capsule on the ground when it walks down slopes and steps.
MotionResult MoveCapsule(CapsuleQueries& q, Vec3 start, Vec3 motion, const MotionParams& p, bool wasGrounded);

}  // namespace mg::physics
