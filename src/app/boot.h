// Starting the game as a player starts it: data folder, progress store, platform, seed, the first scene.
#pragma once

#include <string>

#include "app/options.h"

namespace mg {
class Engine;
}

namespace app {

// The data folder: --assets, else assets/ beside the binary, the installed share folder, or the source tree.
std::string FindAssets(const std::string& overrideDir, const std::string& exePath);

// Prepares `engine` and loads the first scene. False with a message when something cannot start.
bool Boot(const Options& opt, const std::string& exePath, mg::Engine& engine, std::string& error);

}  // namespace app
