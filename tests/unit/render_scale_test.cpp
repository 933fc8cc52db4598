// The automatic render scale: down when frames are slow, back up after a run of full-rate seconds, never below its
// floor, and a fixed scale never moves.
#include <gtest/gtest.h>

#include "app/render_scale.h"

namespace {
void Play(app::RenderScale& r, double fps, double seconds) {
    for (double t = 0; t < seconds; t += 1 / fps) r.Frame(1 / fps);
}
}  // namespace

TEST(RenderScale, FollowsTheFrameRate) {
    app::RenderScale r(0);
    Play(r, 60, 3);
    EXPECT_EQ(r.scale(), 1.0f);  // full rate at full scale: stays
    Play(r, 40, 1.05);
    const float once = r.scale();
    EXPECT_LT(once, 0.9f);
    EXPECT_GE(once, app::RenderScale::kMin);
    Play(r, 10, 20);
    EXPECT_EQ(r.scale(), app::RenderScale::kMin);  // however slow, not below the floor
    Play(r, 60, 5.5);
    EXPECT_NEAR(r.scale(), app::RenderScale::kMin + 0.1f, 1e-5);  // one step up after four full-rate seconds (and the window the slow ones ended in)
    Play(r, 55, 10);
    EXPECT_NEAR(r.scale(), app::RenderScale::kMin + 0.1f, 1e-5);  // good enough, no room to know: holds
    r.Frame(2.0);  // a stall is not a slow frame
    Play(r, 60, 0.5);
    EXPECT_NEAR(r.scale(), app::RenderScale::kMin + 0.1f, 1e-5);
}

TEST(RenderScale, AFixedScaleNeverMoves) {
    app::RenderScale r(0.75f);
    Play(r, 10, 5);
    EXPECT_EQ(r.scale(), 0.75f);
}
