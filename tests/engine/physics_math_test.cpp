// The physics module's geometry on its own: the slab test every box check uses, and the ray grid fed with boxes
// from bad data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/physics/contact_math.h"
#include "platform/physics/ray_grid.h"

namespace {

using mg::Vec3;

TEST(PhysicsMath, SlabTestClipsRaysToBoxes) {
    const Vec3 lo{-1, -1, -1}, hi{1, 1, 1};
    struct Case {
        Vec3 o, d;
        float t0, t1;  // range on entry
        bool hit;
        float in, out;  // range on exit when hit
    };
    const Case cases[] = {
        {{-5, 0, 0}, {1, 0, 0}, 0, 100, true, 4, 6},     // straight through
        {{0, 0, 0}, {0, 1, 0}, 0, 100, true, 0, 1},      // starting inside
        {{-5, 2, 0}, {1, 0, 0}, 0, 100, false, 0, 0},    // parallel to a slab, outside it
        {{-5, -1, 0}, {1, 0, 0}, 0, 100, true, 4, 6},    // along the lower face
        {{-5, 0, 0}, {1, 0, 0}, 0, 3, false, 0, 0},      // stops short
        {{-5, 0, 0}, {-1, 0, 0}, 0, 100, false, 0, 0},   // pointing away
        {{-5, 0, 0}, {1, 0, 0}, 4.5f, 5, true, 4.5f, 5}, // a range inside the box stays as it is
    };
    for (const Case& c : cases) {
        float t0 = c.t0, t1 = c.t1;
        const bool hit = mg::physics::ClipRayToBox(c.o, mg::physics::InverseDirection(c.d), lo, hi, t0, t1);
        ASSERT_EQ(hit, c.hit) << c.o.x << "," << c.o.y << " dir " << c.d.x << "," << c.d.y;
        if (!hit) continue;
        EXPECT_NEAR(t0, c.in, 1e-5f);
        EXPECT_NEAR(t1, c.out, 1e-5f);
    }
}

TEST(PhysicsMath, RayGridTakesHugeAndNonFiniteBoxes) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::vector<mg::physics::RayGrid::Box>> sets = {
        {{{-1e38f, 0, -1e38f}, {1e38f, 1, 1e38f}}, {{2, 0, 2}, {3, 1, 3}}},
        {{{-inf, 0, 0}, {inf, 1, 1}}, {{2, 0, 2}, {3, 1, 3}}},
        {{{nan, nan, nan}, {nan, nan, nan}}, {{2, 0, 2}, {3, 1, 3}}},
    };
    // Under the sanitizer build a float turned into a cell index unclamped shows here; the grid must also stay
    // usable for the sound box next to a huge one.
    for (std::size_t k = 0; k < sets.size(); ++k) {
        const auto& boxes = sets[k];
        mg::physics::RayGrid grid;
        grid.Build(boxes);
        std::vector<std::uint32_t> seen;
        const float best = 100;
        for (const Vec3 o : {Vec3{2.5f, 0.5f, -10}, Vec3{nan, 0, 0}, Vec3{1e30f, 0.5f, 1e30f}})
            grid.March(o, {0, 0, 1}, best, [&](std::uint32_t i) { seen.push_back(i); });
        for (std::uint32_t i : grid.large()) seen.push_back(i);
        if (k == 0) {
            EXPECT_NE(std::find(seen.begin(), seen.end(), 1u), seen.end());
        }
    }
}

// An upright capsule (half segment 0.5, radius 0.3) swept against one triangle.
TEST(PhysicsMath, CapsuleSweepsAgainstATriangle) {
    const Vec3 axis{0, 0.5f, 0};
    const float r = 0.3f;
    const Vec3 floorA{-2, 0, -2}, floorB{2, 0, -2}, floorC{0, 0, 2};  // flat, facing up
    const Vec3 wallA{2, -1, -2}, wallB{2, -1, 2}, wallC{2, 3, 0};     // upright at x = 2
    struct Case {
        const char* name;
        Vec3 o, d;
        float maxT;
        bool wall;
        bool hit;
        float t;
        Vec3 n;
    };
    const Case cases[] = {
        {"falling onto the face", {0, 2, 0}, {0, -1, 0}, 5, false, true, 1.2f, {0, 1, 0}},
        {"falling short", {0, 2, 0}, {0, -1, 0}, 1, false, false, 0, {}},
        {"walking along the face", {0, 0.81f, 0}, {1, 0, 0}, 3, false, false, 0, {}},
        {"falling past the corner", {3, 2, 0}, {0, -1, 0}, 5, false, false, 0, {}},
        {"falling onto the edge", {0, 2, -2.1f}, {0, -1, 0}, 5, false, true, 1.5f - std::sqrt(0.08f), {}},
        {"rising into it from below", {0, -2, 0}, {0, 1, 0}, 5, false, true, 1.2f, {0, -1, 0}},
        {"walking into the wall", {0, 1, 0}, {1, 0, 0}, 5, true, true, 1.7f, {-1, 0, 0}},
        {"walking beside the wall", {0, 1, 3}, {1, 0, 0}, 5, true, false, 0, {}},
        {"touching and pushing in", {1.75f, 1, 0}, {1, 0, 0}, 5, true, true, 0, {-1, 0, 0}},
        {"touching and stepping back", {1.75f, 1, 0}, {-1, 0, 0}, 5, true, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 a = c.wall ? wallA : floorA, b = c.wall ? wallB : floorB, cc = c.wall ? wallC : floorC;
        float t = -1;
        Vec3 n;
        const bool hit = mg::physics::SweepCapsuleTriangle(c.o, c.d, c.maxT, axis, r, a, b, cc,
                                                           mg::physics::TriangleNormal(a, b, cc), t, n);
        ASSERT_EQ(hit, c.hit);
        if (!hit) continue;
        EXPECT_NEAR(t, c.t, 1e-4f);
        if (c.n.Length() > 0) {
            EXPECT_NEAR(n.x, c.n.x, 1e-4f);
            EXPECT_NEAR(n.y, c.n.y, 1e-4f);
            EXPECT_NEAR(n.z, c.n.z, 1e-4f);
        }
    }
}

// Against a brute-force reference: the first moment along the path at which some point of the capsule's segment
// comes within the radius of some point of the triangle, both sampled finely.
TEST(PhysicsMath, CapsuleSweepAgreesWithSampledDistances) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> any(-1, 1);
    auto distance = [](Vec3 lo, Vec3 hi, Vec3 a, Vec3 b, Vec3 c) {
        float best = 1e30f;
        constexpr int kSeg = 16, kTri = 30;
        for (int i = 0; i <= kSeg; ++i) {
            const Vec3 s = lo + (hi - lo) * (static_cast<float>(i) / kSeg);
            for (int u = 0; u <= kTri; ++u)
                for (int v = 0; u + v <= kTri; ++v) {
                    const Vec3 p =
                        a + (b - a) * (static_cast<float>(u) / kTri) + (c - a) * (static_cast<float>(v) / kTri);
                    best = std::min(best, (s - p).Length());
                }
        }
        return best;
    };
    const Vec3 axis{0, 0.4f, 0};
    const float r = 0.3f, maxT = 4;
    int hits = 0;
    for (int k = 0; k < 60; ++k) {
        const Vec3 a{any(rng), any(rng), any(rng)}, b{any(rng), any(rng), any(rng)}, c{any(rng), any(rng), any(rng)};
        const Vec3 o = Vec3{any(rng), any(rng), any(rng)} * 3;
        const Vec3 d = (Vec3{any(rng), any(rng), any(rng)} - o * 0.3f).Normalized();
        if (d.Length() < 0.5f || distance(o - axis, o + axis, a, b, c) < r + 0.05f) continue;  // start clear
        float t = 0;
        Vec3 n;
        const bool hit = mg::physics::SweepCapsuleTriangle(o, d, maxT, axis, r, a, b, c,
                                                           mg::physics::TriangleNormal(a, b, c), t, n);
        // The reference: march along the path to the first sample within reach.
        float ref = -1;
        for (float s = 0; s <= maxT; s += 0.01f) {
            const Vec3 at = o + d * s;
            if (distance(at - axis, at + axis, a, b, c) <= r) {
                ref = s;
                break;
            }
        }
        SCOPED_TRACE(k);
        if (ref < 0) {
            // Only a graze the samples step over may be reported.
            if (hit) {
                const Vec3 at = o + d * t;
                EXPECT_LT(distance(at - axis, at + axis, a, b, c), r + 0.04f);
            }
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_NEAR(t, ref, 0.04f);
        ++hits;
    }
    EXPECT_GT(hits, 10);  // the cases reached the triangles often enough to mean something
}

}  // namespace
