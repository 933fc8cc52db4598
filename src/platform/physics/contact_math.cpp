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

namespace {

// The closest point of triangle abc to p.
Vec3 ClosestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec3 bp = p - b;
    const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// The closest points of segments p1..q1 and p2..q2.
void ClosestOfSegments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Dot(d1, d2), denom = a * e - b * b;
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Where segment p..q crosses triangle abc, if it does.
bool SegmentCrossesTriangle(Vec3 p, Vec3 q, Vec3 a, Vec3 b, Vec3 c, Vec3& at) {
    const Vec3 d = q - p;
    const float len = d.Length();
    if (len < 1e-9f) return false;
    float t;
    Vec3 n;
    if (!RayTriangle(p, d / len, a, b, c, t, n) || t > len) return false;
    at = p + d * (t / len);
    return true;
}

}  // namespace

SweepOutcome SweepCapsuleTrianglePlane(Vec3 o, Vec3 d, float maxT, Vec3 axis, float r, Vec3 a, Vec3 b, Vec3 c,
                                       Vec3 faceN, float& t, Vec3& n) {
    if (Dot(faceN, faceN) < 0.5f) return SweepOutcome::Miss;  // a degenerate triangle
    const Vec3 lo = o - axis, hi = o + axis;
    // Most triangles are decided by their plane alone: the triangle lies in it, so the capsule is no nearer to the
    // triangle than to the plane.
    const Vec3 side = Dot(o - a, faceN) < 0 ? -faceN : faceN;  // the side of the plane the centre is on
    const float dLo = Dot(lo - a, side), dHi = Dot(hi - a, side);
    const float clear = std::min(dLo, dHi);
    if (clear < r) return SweepOutcome::Undecided;
    // Not in contact.
    const float closing = -Dot(d, side);
    if (closing <= 0) return SweepOutcome::Miss;  // never nearer to the plane
    const float tPlane = (clear - r) / closing;
    if (tPlane > maxT) return SweepOutcome::Miss;
    if (std::fabs(dLo - dHi) > 1e-6f) {
        // One end of the segment meets the plane first: inside the triangle, that is the contact.
        const Vec3 touch = (dLo < dHi ? lo : hi) + d * tPlane - side * r;
        if (Dot(Cross(b - a, touch - a), faceN) >= 0 && Dot(Cross(c - b, touch - b), faceN) >= 0 &&
            Dot(Cross(a - c, touch - c), faceN) >= 0) {
            t = tPlane;
            n = side;
            return Dot(n, d) < kAlong ? SweepOutcome::Hit : SweepOutcome::Miss;
        }
    }
    return SweepOutcome::Undecided;
}

bool SweepCapsuleTriangle(Vec3 o, Vec3 d, float maxT, Vec3 axis, float r, Vec3 a, Vec3 b, Vec3 c, Vec3 faceN,
                          float& t, Vec3& n) {
    switch (SweepCapsuleTrianglePlane(o, d, maxT, axis, r, a, b, c, faceN, t, n)) {
        case SweepOutcome::Miss: return false;
        case SweepOutcome::Hit: return true;
        case SweepOutcome::Undecided: break;
    }
    // Nothing of the triangle swept along the segment and grown by the radius lies within reach of the path.
    const Vec3 reach{std::fabs(axis.x) + r, std::fabs(axis.y) + r, std::fabs(axis.z) + r};
    const Vec3 triLo{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::min({a.z, b.z, c.z})};
    const Vec3 triHi{std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}), std::max({a.z, b.z, c.z})};
    const Vec3 inv = InverseDirection(d);
    {
        float t0 = 0, t1 = maxT;
        if (!ClipRayToBox(o, inv, triLo - reach, triHi + reach, t0, t1)) return false;
    }
    const Vec3 lo = o - axis, hi = o + axis;
    const Vec3 side = Dot(o - a, faceN) < 0 ? -faceN : faceN;
    if (std::min(Dot(lo - a, side), Dot(hi - a, side)) < r) {
        // Perhaps in contact: the closest points of the capsule's segment and the triangle.
        Vec3 onSeg = lo, onTri = ClosestOnTriangle(lo, a, b, c);
        float best = Dot(lo - onTri, lo - onTri);
        auto take = [&](Vec3 s, Vec3 tri) {
            const float d2 = Dot(s - tri, s - tri);
            if (d2 < best) {
                best = d2;
                onSeg = s;
                onTri = tri;
            }
        };
        const Vec3 top = ClosestOnTriangle(hi, a, b, c);
        take(hi, top);
        const Vec3 corners[3] = {a, b, c};
        for (int i = 0; i < 3; ++i) {
            Vec3 s, e;
            ClosestOfSegments(lo, hi, corners[i], corners[(i + 1) % 3], s, e);
            take(s, e);
        }
        Vec3 cross;
        if (SegmentCrossesTriangle(lo, hi, a, b, c, cross)) take(cross, cross);
        if (best < r * r) {
            Vec3 away = onSeg - onTri;
            if (best > 1e-12f) {
                n = away / std::sqrt(best);
            } else {  // the segment passes through the triangle: out on the side the centre is
                n = side;
            }
            t = 0;
            return Dot(n, d) < kAlong;
        }
    }
    // The centre's path against the triangle swept along the segment and grown by the radius: the first of its
    // pieces the path meets is where it enters.
    float best = kInf;
    Vec3 bestN;
    auto take = [&](float tk, Vec3 nk) {
        if (tk < best) {
            best = tk;
            bestN = nk;
        }
    };
    float tk;
    Vec3 nk;
    auto capsule = [&](Vec3 p, Vec3 q) {
        const Vec3 grow{r, r, r};
        float t0 = 0, t1 = std::min(best, maxT);
        const Vec3 boxLo{std::min(p.x, q.x), std::min(p.y, q.y), std::min(p.z, q.z)};
        const Vec3 boxHi{std::max(p.x, q.x), std::max(p.y, q.y), std::max(p.z, q.z)};
        if (ClipRayToBox(o, inv, boxLo - grow, boxHi + grow, t0, t1) && RayCapsule(o, d, p, q, r, tk, nk))
            take(tk, nk);
    };
    // The triangle's faces at both ends of the segment, moved out by the radius on the centre's side.
    for (const Vec3 shift : {axis, -axis}) {
        const Vec3 facing = Dot(o - (a + shift), faceN) < 0 ? -faceN : faceN;
        const Vec3 off = shift + facing * r;
        if (RayTriangle(o, d, a + off, b + off, c + off, tk, nk)) take(tk, facing);
    }
    const Vec3 corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        const Vec3 p = corners[i], q = corners[(i + 1) % 3];
        // The edge swept along the segment: a parallelogram, moved out by the radius.
        Vec3 m = Cross(q - p, axis);
        const float ml = m.Length();
        if (ml > 1e-9f) {
            m = m / ml;
            if (Dot(o - p, m) < 0) m = -m;
            const Vec3 off = m * r;
            const Vec3 p0 = p - axis + off, q0 = q - axis + off, q1 = q + axis + off, p1 = p + axis + off;
            if (RayTriangle(o, d, p0, q0, q1, tk, nk) || RayTriangle(o, d, p0, q1, p1, tk, nk)) take(tk, m);
        }
        // The edge at both ends of the segment, and the corner along it, rounded.
        capsule(p + axis, q + axis);
        capsule(p - axis, q - axis);
        capsule(p - axis, p + axis);
    }
    if (best > maxT) return false;
    t = best;
    n = bestN;
    return Dot(n, d) < kAlong;
}

}  // namespace mg::physics
