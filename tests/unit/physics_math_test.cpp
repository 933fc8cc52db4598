// The physics module's geometry on its own: the slab test every box check uses, and the ray grid fed with boxes
// from bad data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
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

}  // namespace
