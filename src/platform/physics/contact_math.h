// Exact ray and swept-sphere tests against the simple shapes, used by ray casts and character sweeps in place of
// the collision library's general (and much slower) convex casts. A capsule swept against an upright shape is a
// sphere swept against that shape grown by the capsule's segment, so these cover capsules too.
#pragma once

#include "platform/math.h"

namespace mg::physics {

Vec3 ClosestOnSegment(Vec3 x, Vec3 p, Vec3 q);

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

}  // namespace mg::physics
