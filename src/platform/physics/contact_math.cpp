#include "platform/physics/contact_math.h"

#include <algorithm>
#include <cmath>

namespace mg::physics {

namespace {
constexpr float kInf = 1e30f;
constexpr float kAlong = -1e-4f;  // a contact normal must face the motion at least this much to stop it

float Get(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
void Set(Vec3& v, int i, float x) { (i == 0 ? v.x : i == 1 ? v.y : v.z) = x; }

// Entry distance into a sphere, or false when the ray misses it (the origin is known to be outside).
bool SphereEntry(Vec3 o, Vec3 d, Vec3 c, float r, float& t) {
    Vec3 oc = o - c;
    float b = Dot(oc, d), cc = Dot(oc, oc) - r * r;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

// Entry into the box grown by `grow` on every side, from `tStart` on; the entering axis, or -1 when the ray starts
// inside it. False when the ray misses it.
bool SlabEntry(Vec3 o, Vec3 d, Vec3 half, float grow, float& tEnter, int& axis) {
    float tmin = 0, tmax = kInf;
    axis = -1;
    for (int i = 0; i < 3; ++i) {
        float oi = Get(o, i), di = Get(d, i), e = Get(half, i) + grow;
        if (std::fabs(di) < 1e-12f) {
            if (std::fabs(oi) > e) return false;
            continue;
        }
        float t1 = (-e - oi) / di, t2 = (e - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    tEnter = tmin;
    return true;
}
}  // namespace

Vec3 ClosestOnSegment(Vec3 x, Vec3 p, Vec3 q) {
    Vec3 pq = q - p;
    float len2 = Dot(pq, pq);
    float s = len2 > 0 ? std::clamp(Dot(x - p, pq) / len2, 0.0f, 1.0f) : 0.0f;
    return p + pq * s;
}

bool RaySphere(Vec3 o, Vec3 d, Vec3 c, float r, float& t, Vec3& n) {
    if (Dot(o - c, o - c) <= r * r) return false;
    if (!SphereEntry(o, d, c, r, t)) return false;
    n = (o + d * t - c) / r;
    return true;
}

bool RayCapsule(Vec3 o, Vec3 d, Vec3 p, Vec3 q, float r, float& t, Vec3& n) {
    Vec3 near = ClosestOnSegment(o, p, q);
    if (Dot(o - near, o - near) <= r * r) return false;
    float best = kInf;
    for (Vec3 c : {p, q}) {
        float tc;
        if (SphereEntry(o, d, c, r, tc) && tc < best) best = tc;
    }
    // The side: the infinite cylinder about the axis, within the segment's span.
    Vec3 ba = q - p, oa = o - p;
    float baba = Dot(ba, ba), bard = Dot(ba, d), baoa = Dot(ba, oa);
    float a = baba - bard * bard;
    if (a > 1e-8f * std::max(baba, 1e-8f)) {
        float b = baba * Dot(oa, d) - baoa * bard;
        float c = baba * Dot(oa, oa) - baoa * baoa - r * r * baba;
        float disc = b * b - a * c;
        if (disc >= 0) {
            float ts = (-b - std::sqrt(disc)) / a;
            float y = baoa + ts * bard;
            if (ts >= 0 && y > 0 && y < baba && ts < best) best = ts;
        }
    }
    if (best >= kInf) return false;
    t = best;
    Vec3 hit = o + d * t;
    n = (hit - ClosestOnSegment(hit, p, q)).Normalized();
    return true;
}

bool RayBox(Vec3 o, Vec3 d, Vec3 half, float& t, Vec3& n) {
    int axis;
    if (!SlabEntry(o, d, half, 0, t, axis) || axis < 0) return false;  // inside: not hit
    n = {};
    Set(n, axis, Get(o, axis) < 0 ? -1.0f : 1.0f);
    return true;
}

bool RayRoundedBox(Vec3 o, Vec3 d, Vec3 half, float r, float& t, Vec3& n) {
    float tEnter;
    int axis;
    if (!SlabEntry(o, d, half, r, tEnter, axis)) return false;
    Vec3 p = o + d * tEnter;
    int outside = 0;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(Get(p, i)) > Get(half, i)) ++outside;
    if (outside <= 1) {
        if (axis < 0) return false;  // starts within the grown box's face slabs: inside the shape
        t = tEnter;
        n = {};
        Set(n, axis, Get(p, axis) < 0 ? -1.0f : 1.0f);
        return true;
    }
    // Entered by an edge or a corner region: the hit, if any, is on the rounded edges meeting there.
    Vec3 corner{p.x < 0 ? -half.x : half.x, p.y < 0 ? -half.y : half.y, p.z < 0 ? -half.z : half.z};
    float best = kInf;
    Vec3 bestN;
    for (int k = 0; k < 3; ++k) {
        if (outside == 2 && std::fabs(Get(p, k)) > Get(half, k)) continue;  // an edge region: only the edge along k
        Vec3 a = corner, b = corner;
        Set(a, k, -Get(half, k));
        Set(b, k, Get(half, k));
        float tk;
        Vec3 nk;
        if (RayCapsule(o, d, a, b, r, tk, nk) && tk < best) {
            best = tk;
            bestN = nk;
        }
    }
    if (best >= kInf) return false;
    t = best;
    n = bestN;
    return true;
}

bool RayTriangle(Vec3 o, Vec3 d, Vec3 a, Vec3 b, Vec3 c, float& t, Vec3& n) {
    Vec3 e1 = b - a, e2 = c - a;
    Vec3 p = Cross(d, e2);
    float det = Dot(e1, p);
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1 / det;
    Vec3 s = o - a;
    float u = Dot(s, p) * inv;
    if (u < 0 || u > 1) return false;
    Vec3 q = Cross(s, e1);
    float v = Dot(d, q) * inv;
    if (v < 0 || u + v > 1) return false;
    t = Dot(e2, q) * inv;
    if (t < 0) return false;
    n = Cross(e1, e2).Normalized();
    if (Dot(n, d) > 0) n = -n;
    return true;
}

bool SweepCapsule(Vec3 o, Vec3 d, float maxT, Vec3 p, Vec3 q, float r, float& t, Vec3& n) {
    Vec3 away = o - ClosestOnSegment(o, p, q);
    float d2 = Dot(away, away);
    if (d2 < r * r) {
        if (d2 < 1e-12f) return false;  // on the axis itself: no direction to tell
        n = away / std::sqrt(d2);
        t = 0;
        return Dot(n, d) < kAlong;
    }
    return RayCapsule(o, d, p, q, r, t, n) && t <= maxT && Dot(n, d) < kAlong;
}

bool SweepRoundedBox(Vec3 o, Vec3 d, float maxT, Vec3 half, float r, float& t, Vec3& n) {
    Vec3 inside{std::clamp(o.x, -half.x, half.x), std::clamp(o.y, -half.y, half.y), std::clamp(o.z, -half.z, half.z)};
    Vec3 away = o - inside;
    float d2 = Dot(away, away);
    if (d2 < r * r) {
        if (d2 > 1e-12f) {
            n = away / std::sqrt(d2);
        } else {  // the centre is in the box itself: out through the nearest face
            int axis = 0;
            float least = kInf;
            for (int i = 0; i < 3; ++i) {
                float depth = Get(half, i) - std::fabs(Get(o, i));
                if (depth < least) {
                    least = depth;
                    axis = i;
                }
            }
            n = {};
            Set(n, axis, Get(o, axis) < 0 ? -1.0f : 1.0f);
        }
        t = 0;
        return Dot(n, d) < kAlong;
    }
    return RayRoundedBox(o, d, half, r, t, n) && t <= maxT && Dot(n, d) < kAlong;
}

}  // namespace mg::physics
