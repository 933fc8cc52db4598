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
    int kills = 0;      // creatures the level counts as killed
    int bites = -1;     // presses of the attack button by the autopilot; -1 unknown (a replay)
};

Outcome ReadOutcome(mg::Engine& engine, double played);
// "Level4 novice: cleared, 52.4 s left of 120, 3 stars, health 0.81, 67.6 s played"
std::string FormatOutcome(const std::string& scene, const std::string& skill, const Outcome& o);
// The same as one JSON object on one line (--json), numbers to the sentence's precision:
// {"scene":"Level4","skill":"novice","outcome":"cleared","timeLeft":52.4,"limit":120,"stars":3,"health":0.81,
//  "played":67.6,"kills":2,"bites":31}; "bites" (presses of the attack button) only where the autopilot played.
std::string FormatOutcomeJson(const std::string& scene, const std::string& skill, const Outcome& o);

// Checks the autoplay options together (false with a message): --autoplay and --replay only headless, --skill and
// --record only with --autoplay, --json only with --autoplay or --replay, --replay without --autoplay, --script or a scene, seed or frame time of its own.
bool CheckAutoplayOptions(const Options& opt, std::string& error);

int RunAutoplay(const Options& opt, const std::string& exePath);
int RunReplay(const Options& opt, const std::string& exePath);

}  // namespace app
