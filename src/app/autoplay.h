// Autoplay: the headless game played to its end by the autopilot (--autoplay), written down as a console script
// while it plays (--record FILE), or such a recording played back (--replay FILE). Each prints one outcome line.
//
// A recording is a console script of the run's inputs and frames, with a head of comment lines naming what it
// needs to repeat exactly:
//     # mousegame autoplay recording
//     # scene 4
//     # seed 1
//     # dt 0.016666666666666666
//     # skill novice
//     dt 0.016666666666666666
//     frames 1
//     axis Vertical 1
//     ...
#pragma once

#include <string>

#include "app/options.h"

namespace mg {
class Engine;
}

namespace app {

// How a level ended, read from its controller and meters.
struct Outcome {
    bool decided = false;  // the clear or the fail panel is shown
    bool cleared = false;
    float timeLeft = 0, limit = 0;
    int stars = 0;
    float health = 0;
    double played = 0;  // seconds of game time run
};

Outcome ReadOutcome(mg::Engine& engine, double played);
// "Level4 novice: cleared, 52.4 s left of 120, 3 stars, health 0.81, 67.6 s played"
std::string FormatOutcome(const std::string& scene, const std::string& skill, const Outcome& o);

// Checks the autoplay options together (false with a message): --autoplay and --replay only headless, --skill and
// --record only with --autoplay, --replay without --autoplay, --script or a scene, seed or frame time of its own.
bool CheckAutoplayOptions(const Options& opt, std::string& error);

int RunAutoplay(const Options& opt, const std::string& exePath);
int RunReplay(const Options& opt, const std::string& exePath);

}  // namespace app
