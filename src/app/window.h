// The window front end: the game as a person plays it, in a window with sound, keyboard, mouse and gamepad.
#pragma once

#include <string>

#include "app/options.h"

namespace app {

// Runs the game in a window until it is closed or the game quits (or, with --script, until the script ends).
// Exit status as the headless runner's; 2 also when there is no display or no usable graphics driver.
int RunWindow(const Options& opt, const std::string& exePath);

}  // namespace app
