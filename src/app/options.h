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
    std::optional<std::uint64_t> seed;
    std::string store;       // path, ":memory:", empty: the default location
    std::string platform = "desktop";
    std::string assets;      // empty: found beside the binary or the source tree
    // The window.
    int width = 1280, height = 720;  // window size at start
    bool fullscreen = false;
    std::string screenshot;  // write the window to this PNG file after `after` seconds of frames
    double after = 0;
    bool fps = false;        // print the frame rate when the window closes
};

// Parses argv; false with a message naming the bad argument.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* UsageText();

}  // namespace app
