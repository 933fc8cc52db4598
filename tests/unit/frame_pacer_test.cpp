#include "app/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::FramePacer;

// Runs a pacer over a display's frame times and counts the updates of each drawn frame.
std::vector<int> Pace(std::initializer_list<double> frames) {
    FramePacer pacer;
    std::vector<int> out;
    for (double f : frames) out.push_back(pacer.Ticks(f));
    return out;
}

TEST(FramePacer, UpdatesAtSixtyAFrameWhateverTheDisplay) {
    const double t = FramePacer::kTick;
    // The first drawn frame shows one update.
    EXPECT_EQ(Pace({0}), (std::vector<int>{1}));
    // 60 Hz with vsync jitter: one update a frame, never 0 then 2.
    EXPECT_EQ(Pace({0, t + 0.0015, t - 0.0015, t + 0.001, t - 0.001}), (std::vector<int>{1, 1, 1, 1, 1}));
    // 120 Hz: every other drawn frame repeats the last update.
    EXPECT_EQ(Pace({0, t / 2, t / 2, t / 2, t / 2}), (std::vector<int>{1, 0, 1, 0, 1}));
    // 30 Hz: two updates per drawn frame.
    EXPECT_EQ(Pace({0, 2 * t, 2 * t}), (std::vector<int>{1, 2, 2}));
}

TEST(FramePacer, AStallRunsAtMostTheCapAndDropsTheRest) {
    FramePacer pacer;
    pacer.Ticks(0);
    EXPECT_EQ(pacer.Ticks(5.0), FramePacer::kMaxTicksPerDraw);
    EXPECT_LE(pacer.Ticks(FramePacer::kTick), 2);  // what was dropped is not owed later
    EXPECT_EQ(pacer.Ticks(-1.0), 0);              // a clock stepping back owes nothing
}

}  // namespace
