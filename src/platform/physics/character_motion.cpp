#include "platform/physics/character_motion.h"

#include <algorithm>

#include "platform/physics/physics.h"

namespace mg::physics {

namespace {

constexpr int kMaxSlides = 4;
constexpr float kTiny = 1e-6f;

bool Walkable(Vec3 n, const MotionParams& p) { return n.y >= p.minGroundY; }

// A contact under the capsule supports it when its surface is walkable, or when it is the rounded edge of a step
// or a ledge no higher than the step offset above walkable ground straight below (the capsule stands on the edge).
bool Supports(CapsuleQueries& q, Vec3 centre, Vec3 n, const MotionParams& p) {
    if (Walkable(n, p)) return true;
    if (n.y <= 0.05f) return false;
    const float feetToCentre = p.halfSegment + p.radius;
    Vec3 below;
    float distance = 0;
    if (!q.Below(centre, feetToCentre + p.stepOffset + 2 * p.skin, below, distance) || !Walkable(below, p))
        return false;
    float contactY = centre.y - p.halfSegment - p.radius * n.y, groundY = centre.y - distance;
    return contactY - groundY <= p.stepOffset + p.skin;
}

Vec3 Horizontal(Vec3 v) { return {v.x, 0, v.z}; }

struct Pass {
    Vec3 pos;
    int flags = 0;
    bool blocked = false;   // stopped by a wall (something not walkable) on the way
    bool grounded = false;  // ended on walkable ground
};

// How far to travel towards a hit so the capsule keeps the skin gap from the surface, not just along the motion.
float TravelTo(const SweepHit& h, Vec3 dir, const MotionParams& p) {
    float facing = std::max(-Dot(dir, h.normal), 0.2f);
    return std::max(0.0f, h.distance - p.skin / facing);
}

// Sideways motion: slides along walls (which never lift the capsule) and walks up walkable slopes. A crease
// between two surfaces is followed along both; motion that would turn back on itself stops.
Pass SlideHorizontal(CapsuleQueries& q, Vec3 pos, Vec3 motion, const MotionParams& p) {
    Pass out;
    Vec3 remaining = motion;
    Vec3 prevN;
    bool havePrev = false;
    for (int i = 0; i < kMaxSlides; ++i) {
        float len = remaining.Length();
        if (len < kTiny) break;
        Vec3 dir = remaining / len;
        SweepHit h = q.Sweep(pos, pos + remaining);
        if (!h.hit) {
            pos += remaining;
            break;
        }
        float travel = std::min(TravelTo(h, dir, p), len);
        pos += dir * travel;
        Vec3 left = dir * (len - travel);
        Vec3 n = h.normal;
        Vec3 slideN;
        if (Walkable(n, p)) {
            slideN = n;  // a slope to walk up: follow its plane
            out.flags |= CollisionBelow;
        } else {
            out.flags |= n.y < -0.3f ? CollisionAbove : CollisionSides;
            out.blocked = true;
            slideN = Horizontal(n).Normalized();
            if (slideN.Length() < 0.5f) break;
        }
        if (Walkable(n, p)) {
            // Up the slope with the same horizontal progress, as walking uphill feels.
            Vec3 flat = Horizontal(left);
            left = flat + Vec3{0, -Dot(flat, n) / n.y, 0};
        } else {
            left -= slideN * Dot(left, slideN);
        }
        if (havePrev && Dot(left, prevN) < 0) {
            Vec3 crease = Cross(prevN, slideN);
            float cl = crease.Length();
            if (cl < 1e-4f) break;
            crease = crease / cl;
            left = crease * Dot(left, crease);
        }
        if (Dot(left, motion) <= kTiny) break;
        prevN = slideN;
        havePrev = true;
        remaining = left;
    }
    out.pos = pos;
    return out;
}

Pass SlideUp(CapsuleQueries& q, Vec3 pos, float amount, const MotionParams& p) {
    Pass out;
    SweepHit h = q.Sweep(pos, pos + Vec3{0, amount, 0});
    if (!h.hit) {
        pos.y += amount;
    } else {
        pos.y += std::clamp(h.distance - p.skin, 0.0f, amount);
        out.flags |= CollisionAbove;
        out.blocked = true;
    }
    out.pos = pos;
    return out;
}

// Falls by `down`, looking `probe` further for ground to settle on. Steep ground is slid down along its plane.
Pass SlideDown(CapsuleQueries& q, Vec3 pos, float down, float probe, const MotionParams& p) {
    Pass out;
    float total = down + probe;
    if (total < kTiny) {
        out.pos = pos;
        return out;
    }
    SweepHit h = q.Sweep(pos, pos - Vec3{0, total, 0});
    if (!h.hit) {
        pos.y -= down;
        out.pos = pos;
        return out;
    }
    if (Supports(q, pos - Vec3{0, std::max(0.0f, h.distance - p.skin), 0}, h.normal, p)) {
        // Settle the skin gap above it (lifting a little when closer than that).
        float travel = std::max((h.distance - p.skin / std::max(h.normal.y, 0.2f)), -p.skin);
        pos.y -= travel;
        out.flags |= CollisionBelow;
        out.grounded = true;
        out.pos = pos;
        return out;
    }
    float travel = std::max(0.0f, h.distance - p.skin);
    if (travel >= down) {  // the steep surface is only in the probe: not touched
        pos.y -= down;
        out.pos = pos;
        return out;
    }
    pos.y -= travel;
    out.flags |= CollisionSides;
    // Slide the rest of the fall down the steep surface.
    Vec3 left{0, -(down - travel), 0};
    Vec3 n = h.normal;
    for (int i = 0; i < kMaxSlides; ++i) {
        left -= n * Dot(left, n);
        float len = left.Length();
        if (len < kTiny) break;
        Vec3 dir = left / len;
        SweepHit s = q.Sweep(pos, pos + left);
        if (!s.hit) {
            pos += left;
            break;
        }
        float t = std::min(TravelTo(s, dir, p), len);
        pos += dir * t;
        if (Walkable(s.normal, p)) {
            out.flags |= CollisionBelow;
            out.grounded = true;
            break;
        }
        out.flags |= CollisionSides;
        left = dir * (len - t);
        n = s.normal;
    }
    out.pos = pos;
    return out;
}

}  // namespace

MotionResult MoveCapsule(CapsuleQueries& q, Vec3 start, Vec3 motion, const MotionParams& p, bool wasGrounded) {
    MotionResult r;
    Vec3 pos = start;
    const float up = motion.y;
    const Vec3 horiz = Horizontal(motion);
    const bool moveH = horiz.Length() > kTiny;

    if (up > kTiny) {
        Pass u = SlideUp(q, pos, up, p);
        pos = u.pos;
        r.flags |= u.flags;
    }

    if (moveH) {
        Pass a = SlideHorizontal(q, pos, horiz, p);
        Pass chosen = a;
        if (a.blocked && wasGrounded && up <= 0 && p.stepOffset > p.skin) {
            // Try stepping over what stopped it: up by the step offset, across, and back down onto walkable ground.
            Pass raised = SlideUp(q, pos, p.stepOffset, p);
            float lift = raised.pos.y - pos.y;
            if (lift > p.skin) {
                Pass b = SlideHorizontal(q, raised.pos, horiz, p);
                SweepHit land = q.Sweep(b.pos, b.pos - Vec3{0, lift + 2 * p.skin, 0});
                float gainA = Horizontal(a.pos - pos).Length();
                float gainB = Horizontal(b.pos - pos).Length();
                Vec3 landed = b.pos - Vec3{0, land.hit ? std::max(land.distance - p.skin, 0.0f) : 0, 0};
                if (land.hit && gainB > gainA + p.skin && Supports(q, landed, land.normal, p)) {
                    b.pos.y -= std::max(land.distance - p.skin, -p.skin);
                    b.flags = (b.flags & ~CollisionSides) | CollisionBelow;
                    chosen = b;
                }
            }
        }
        pos = chosen.pos;
        r.flags |= chosen.flags;
    }

    if (up <= kTiny) {
        float down = up < 0 ? -up : 0;
        float probe = 2 * p.skin + (wasGrounded && moveH ? p.stepOffset : 0);
        Pass d = SlideDown(q, pos, down, probe, p);
        pos = d.pos;
        r.flags |= d.flags;
        r.grounded = d.grounded;
    }
    r.position = pos;
    return r;
}

}  // namespace mg::physics
