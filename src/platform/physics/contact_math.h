// Exact ray and swept-sphere tests against the simple shapes, used by ray casts and character sweeps in place of
// the collision library's general (and much slower) convex casts. A capsule swept against an upright shape is a
// sphere swept against that shape grown by the capsule's segment, so these cover capsules too.
#pragma once

#include <algorithm>

#include "platform/math.h"

namespace mg::physics {

Vec3 ClosestOnSegment(Vec3 x, Vec3 p, Vec3 q);

// The reciprocal of a ray direction for ClipRayToBox: 1/d per axis, and kParallel along axes the ray does not move on.
inline constexpr float kParallel = 1e30f;
inline Vec3 InverseDirection(Vec3 d) {
    return {d.x != 0 ? 1 / d.x : kParallel, d.y != 0 ? 1 / d.y : kParallel, d.z != 0 ? 1 / d.z : kParallel};
}

// The slab test: narrows [t0, t1] to the part of the ray o + t d that lies in the axis-aligned box [lo, hi], with
// `inv` from InverseDirection(d). False when no part of the range is in the box. Branch-free, for the tree and grid
// walks that call it for every box they pass. A ray that does not move along an axis is within the box on that
// axis when lo <= o < hi, or o == hi with the range starting at 0 or before.
[[gnu::always_inline]] inline bool ClipRayToBox(Vec3 o, Vec3 inv, Vec3 lo, Vec3 hi, float& t0, float& t1) {
    float a = (lo.x - o.x) * inv.x, b = (hi.x - o.x) * inv.x;
    t0 = std::max(t0, std::min(a, b));
    t1 = std::min(t1, std::max(a, b));
    a = (lo.y - o.y) * inv.y;
    b = (hi.y - o.y) * inv.y;
    t0 = std::max(t0, std::min(a, b));
    t1 = std::min(t1, std::max(a, b));
    a = (lo.z - o.z) * inv.z;
    b = (hi.z - o.z) * inv.z;
    t0 = std::max(t0, std::min(a, b));
    t1 = std::min(t1, std::max(a, b));
    return t0 <= t1;
}

// Rays from `o` along the unit direction `d`, entering from outside: the distance `t` to the surface and its
// outward normal `n`. A ray starting inside the shape does not hit it.
bool RaySphere(Vec3 o, Vec3 d, Vec3 c, float r, float& t, Vec3& n);
bool RayCapsule(Vec3 o, Vec3 d, Vec3 p, Vec3 q, float r, float& t, Vec3& n);  // segment p..q, radius r
bool RayBox(Vec3 o, Vec3 d, Vec3 half, float& t, Vec3& n);                    // box's own frame, centred
bool RayRoundedBox(Vec3 o, Vec3 d, Vec3 half, float r, float& t, Vec3& n);     // the box grown by a sphere
bool RayTriangle(Vec3 o, Vec3 d, Vec3 a, Vec3 b, Vec3 c, float& t, Vec3& n);    // either side; n faces the ray

// A sphere centre moving from `o` along unit `d` for at most `maxT` against a grown shape (the shape's points within
// the sphere's radius, already folded in): the first contact. Starting in contact counts as a hit at 0 only when
// moving further in; moving away from or along a surface is no hit.
bool SweepCapsule(Vec3 o, Vec3 d, float maxT, Vec3 p, Vec3 q, float r, float& t, Vec3& n);
bool SweepRoundedBox(Vec3 o, Vec3 d, float maxT, Vec3 half, float r, float& t, Vec3& n);  // box's own frame
// The cheap part of SweepCapsuleTriangle, from the triangle's plane alone: a miss, a hit inside the face, or
// undecided (a contact near the edges or the capsule near the plane). Lets a caller try the triangles' faces first
// and then the rest against a sweep already cut short.
enum class SweepOutcome { Miss, Hit, Undecided };
SweepOutcome SweepCapsuleTrianglePlane(Vec3 o, Vec3 d, float maxT, Vec3 axis, float r, Vec3 a, Vec3 b, Vec3 c,
                                       Vec3 faceN, float& t, Vec3& n);
// A capsule (segment o - axis .. o + axis, radius r) moving its centre from `o` along unit `d` for at most `maxT`
// against triangle abc (either side; faceN its unit normal, TriangleNormal) : the first contact, with the same rules
// for starting in contact.
bool SweepCapsuleTriangle(Vec3 o, Vec3 d, float maxT, Vec3 axis, float r, Vec3 a, Vec3 b, Vec3 c, Vec3 faceN,
                          float& t, Vec3& n);
inline Vec3 TriangleNormal(Vec3 a, Vec3 b, Vec3 c) { return Cross(b - a, c - a).Normalized(); }

}  // namespace mg::physics
