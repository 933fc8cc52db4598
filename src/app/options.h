// The command line of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    std::string scene;       // build index or name; empty: 0
    std::string script;      // file, "-" for standard input, empty: none
    double dt = 1.0 / 60.0;
    bool dtGiven = false;
    std::optional<std::uint64_t> seed;
    std::string store;       // path, ":memory:", empty: the default location
    std::string platform = "desktop";
    std::string assets;      // empty: found beside the binary or the source tree
    // The window.
    int width = 1280, height = 720;  // window size at start
    bool fullscreen = false;
    std::string screenshot;  // write the window to this PNG file after `after` seconds of frames
    double after = 0;
    float renderScale = 1;   // the 3D view's share of the window's pixels each way; 0: chosen from the frame rate
    bool fps = false;        // print the frame rate when the window closes
    // The autopilot (headless only).
    bool autoplay = false;   // play the level to its end and print the outcome
    std::string skill;       // novice, expert or naive; empty: novice
    std::string record;      // write the run's inputs to this file as a console script
    std::string replay;      // play such a recording back
    bool json = false;       // the outcome as one JSON object instead of the sentence
};

// Parses argv; false with a message naming the bad argument.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* UsageText();

}  // namespace app
