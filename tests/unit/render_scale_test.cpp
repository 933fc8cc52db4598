// The automatic economies of the 3D view: each tried when frames are slow and kept only when it raised the frame
// rate, the scale back up after a run of full-rate seconds, never below its floor; a fixed scale never moves.
#include <gtest/gtest.h>

#include <functional>

#include "app/render_scale.h"

namespace {

using app::RenderScale;

// A machine: its frame rate for the current scale and sampling.
using Machine = std::function<double(float scale, bool plain)>;

// Plays `seconds` of frames at the rate the machine gives for the economies of the moment; returns the seconds
// spent below full scale.
double Play(RenderScale& r, const Machine& m, double seconds) {
    double reduced = 0;
    for (double t = 0; t < seconds;) {
        const double dt = 1 / m(r.scale(), r.plainSampling());
        if (r.scale() < 1) reduced += dt;
        r.Frame(dt);
        t += dt;
    }
    return reduced;
}

TEST(RenderScale, KeepsTheEconomiesThatPay) {
    struct Case {
        const char* machine;
        Machine fps;
        bool plain;          // plain sampling at the end
        float lowAtLeast;    // the scale settles within [lowAtLeast, highAtMost]
        float highAtMost;
    };
    const Case cases[] = {
        // Filling pixels is most of the frame (a phone's GPU at full resolution): plain sampling helps a little,
        // fewer pixels a lot; it settles where the frame rate reaches the aim.
        {"fill-bound", [](float s, bool p) { return 1000 / (6 + 30 * s * s * (p ? 0.9 : 1)); }, true, 0.55f, 0.72f},
        // A software rasteriser: sampling is dear, and stretching a smaller view costs what it saves.
        {"sampling-bound", [](float, bool p) { return p ? 42.0 : 34.0; }, true, 1, 1},
        // Nothing the view does matters (the game's own frame is slow): everything is undone.
        {"cpu-bound", [](float, bool) { return 30.0; }, false, 1, 1},
        // Fast enough: nothing is tried.
        {"fast", [](float, bool) { return 60.0; }, false, 1, 1},
    };
    for (const Case& c : cases) {
        RenderScale r(0);
        Play(r, c.fps, 20);
        EXPECT_EQ(r.plainSampling(), c.plain) << c.machine;
        EXPECT_GE(r.scale(), c.lowAtLeast) << c.machine;
        EXPECT_LE(r.scale(), c.highAtMost) << c.machine;
        // An economy that did not pay is tried again only now and then, less often each time: a second's trial
        // after kHold seconds, the next after twice that.
        if (c.highAtMost == 1) {
            EXPECT_LE(Play(r, c.fps, 5 * RenderScale::kHold), 2.5) << c.machine;
        }
    }
}

TEST(RenderScale, NeverBelowTheFloorAndBackUpAtFullRate) {
    RenderScale r(0);
    const Machine slow = [](float s, bool) { return 10 / (s * s); };  // only fewer pixels help, never enough
    Play(r, slow, 20);
    EXPECT_EQ(r.scale(), RenderScale::kMin);
    const Machine fast = [](float, bool) { return 60.0; };
    Play(r, fast, 5.5);
    EXPECT_NEAR(r.scale(), RenderScale::kMin + 0.1f, 1e-5);  // one step up after four full-rate seconds
    Play(r, [](float, bool) { return 55.0; }, 10);
    EXPECT_NEAR(r.scale(), RenderScale::kMin + 0.1f, 1e-5);  // good enough, no room to know: holds
    r.Frame(2.0);  // a stall is not a slow frame
    Play(r, fast, 0.5);
    EXPECT_NEAR(r.scale(), RenderScale::kMin + 0.1f, 1e-5);
}

TEST(RenderScale, SlowSecondsAfterAStartOrAStallAreNotJudged) {
    // Shaders, meshes and glyphs are made on first use: the first seconds, and those after a load, run slow.
    const Machine fast = [](float, bool) { return 60.0; };
    const Machine warming = [](float, bool) { return 20.0; };
    RenderScale r(0);
    Play(r, warming, 1.9);
    Play(r, fast, 5);
    r.Frame(1.5);  // a level loading
    Play(r, warming, 1.9);
    Play(r, fast, 5);
    EXPECT_FALSE(r.plainSampling());
    EXPECT_EQ(r.scale(), 1.0f);
}

TEST(RenderScale, AFixedScaleNeverMoves) {
    RenderScale r(0.75f);
    Play(r, [](float, bool) { return 10.0; }, 5);
    EXPECT_EQ(r.scale(), 0.75f);
    EXPECT_FALSE(r.plainSampling());
}

}  // namespace
