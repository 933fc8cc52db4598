// A text outline is each glyph grown all round: what stamping the glyph shifted every way out to the outline's
// width covers, in one bitmap.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gfx/font.h"

namespace {

using mg::gfx::GrowCoverage;

TEST(TextOutline, OnePixelGrowsIntoADiscOfTheRadius) {
    struct Case {
        float radius;
        int pad;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{2.5f, 3}, Case{4, 4}}) {
        const std::uint8_t dot = 255;
        int w = 0, h = 0;
        const auto out = GrowCoverage(&dot, 1, 1, c.radius, w, h);
        ASSERT_EQ(w, 1 + 2 * c.pad) << c.radius;
        ASSERT_EQ(h, 1 + 2 * c.pad) << c.radius;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float d = std::hypot(static_cast<float>(x - c.pad), static_cast<float>(y - c.pad));
                const int v = out[static_cast<std::size_t>(y) * w + x];
                const int want = d <= c.radius ? 255 : d >= c.radius + 1 ? 0 : -1;  // -1: the fading rim
                if (want >= 0) {
                    EXPECT_EQ(v, want) << c.radius << " at " << x << "," << y;
                } else {
                    EXPECT_GT(v, 0) << c.radius << " at " << x << "," << y;
                }
            }
    }
}

TEST(TextOutline, KeepsTheStrongestCoverageAndPlacesTheGlyphInTheMiddle) {
    // A 3 x 1 stroke: faint, full, half. Grown by 1, the middle row is full across the stroke and one beyond,
    // the glyph sits one pixel in from each edge, and overlapping stamps never add up past the strongest.
    const std::vector<std::uint8_t> stroke = {60, 255, 128};
    int w = 0, h = 0;
    const auto out = GrowCoverage(stroke.data(), 3, 1, 1, w, h);
    ASSERT_EQ(w, 5);
    ASSERT_EQ(h, 3);
    auto at = [&](int x, int y) { return static_cast<int>(out[static_cast<std::size_t>(y) * w + x]); };
    EXPECT_EQ(at(2, 1), 255);  // the full pixel itself
    EXPECT_EQ(at(1, 1), 255);  // its neighbour, reached from it
    EXPECT_EQ(at(3, 1), 255);
    EXPECT_EQ(at(2, 0), 255);  // above the full pixel
    EXPECT_EQ(at(4, 1), 128);  // beyond the half pixel: only the half pixel reaches it
    EXPECT_EQ(at(0, 1), 60);   // beyond the faint pixel: only the faint one
    EXPECT_LT(at(0, 0), 60);   // a corner of the padding: at the rim of the faint pixel's disc only
}

TEST(TextOutline, ASolidGlyphGrowsFromItsEdgeAsFromEveryPixel) {
    // A solid block (its inside stamps no disc of its own): full inside and out to the radius beyond each edge, the
    // rim fading past it, and a corner rounded as a disc round the corner pixel.
    const int n = 40;
    const float radius = 6;
    const std::vector<std::uint8_t> block(n * n, 255);
    int w = 0, h = 0;
    const auto out = GrowCoverage(block.data(), n, n, radius, w, h);
    ASSERT_EQ(w, n + 12);
    auto at = [&](int x, int y) { return static_cast<int>(out[static_cast<std::size_t>(y) * w + x]); };
    EXPECT_EQ(at(w / 2, h / 2), 255);
    for (int k = 0; k <= 6; ++k) EXPECT_EQ(at(6 + n - 1 + k, h / 2), 255) << k;  // right of the block, in the disc
    EXPECT_EQ(at(6 + n - 1 + 6, 6 + n - 1 + 6), 0);                               // 8.5 from the corner: outside
    EXPECT_EQ(at(6 + n - 1 + 4, 6 + n - 1 + 4), 255);                             // 5.7 from the corner: inside
}

TEST(TextOutline, EmptyCoverageStaysEmpty) {
    const std::vector<std::uint8_t> blank(12, 0);
    int w = 0, h = 0;
    const auto out = GrowCoverage(blank.data(), 4, 3, 3, w, h);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 9);
    for (auto v : out) EXPECT_EQ(v, 0);
}

}  // namespace
