// The engine's random draws: the same seed gives the same numbers in every build, whatever its standard library.
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "platform/random.h"

TEST(Random, ASeedDrawsTheSameNumbersInEveryBuild) {
    // Written down once from this code: a build whose draws differ plays another game from the same seed.
    mg::Random r(42);
    const std::array<int, 6> whole{6, 24, 50, 62, 81, 28};
    for (int expected : whole) EXPECT_EQ(r.Range(0, 100), expected);
    const std::array<float, 4> decimal{0.149140671f, -0.254224628f, -0.452251881f, -0.219458297f};
    for (float expected : decimal) EXPECT_FLOAT_EQ(r.Range(-1.0f, 1.0f), expected);
    const std::array<float, 3> unit{0.0123827457f, 0.523705542f, 0.685271263f};
    for (float expected : unit) EXPECT_FLOAT_EQ(r.Unit(), expected);
    EXPECT_EQ(r.Below(1000000007ull), 944816780u);
}

TEST(Random, RangesStayInsideAndReachEveryValue) {
    mg::Random r(7);
    std::array<int, 5> seen{};
    for (int i = 0; i < 5000; ++i) {
        int n = r.Range(-2, 3);
        ASSERT_TRUE(n >= -2 && n < 3) << n;
        ++seen[n + 2];
        float u = r.Unit();
        ASSERT_TRUE(u >= 0.0f && u < 1.0f) << u;
    }
    for (int count : seen) EXPECT_NEAR(count, 1000, 150);  // even, not merely present
    // Ranges at the edges of int and float neither overflow nor leave their bounds.
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    const float big = std::numeric_limits<float>::max();
    for (int i = 0; i < 100; ++i) {
        int n = r.Range(lo, hi);
        EXPECT_TRUE(n >= lo && n < hi);
        float f = r.Range(-big, big);
        EXPECT_TRUE(f >= -big && f <= big) << f;
    }
    // Empty ranges give their start.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(2.0f, 1.0f), 2.0f);
    EXPECT_EQ(r.Below(0), 0u);
    EXPECT_EQ(r.Below(1), 0u);
}
