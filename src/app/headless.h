// The headless runner: the game without window or sound, driven by a console script.
#pragma once

#include <string>

#include "app/options.h"

namespace app {
int RunHeadless(const Options& opt, const std::string& exePath);
}
