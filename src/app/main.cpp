// mousegame: the game's executable.
#include <iostream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/headless.h"
#include "app/options.h"
#include "app/window.h"

int main(int argc, char** argv) {
    // The program's own path stays out of the parsed list; the runners get it separately as
    // argv[0].
    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options opt;
    std::string error;
    if (!app::ParseOptions(args, opt, error)) {
        std::cerr << "mousegame: " << error << "\n(see mousegame --help)\n";
        return 2;
    }
    // Tested after parsing, so a bad argument beside --help still ends with status 2.
    if (opt.help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (!app::CheckAutoplayOptions(opt, error)) {
        std::cerr << "mousegame: " << error << "\n(see mousegame --help)\n";
        return 2;
    }
    // Order decides the mode: autoplay wins over replay, and the window opens only when neither is
    // set.
    if (opt.autoplay) return app::RunAutoplay(opt, argv[0]);
    if (!opt.replay.empty()) return app::RunReplay(opt, argv[0]);
    if (!opt.headless) return app::RunWindow(opt, argv[0]);
    return app::RunHeadless(opt, argv[0]);
}
