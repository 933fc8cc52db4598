/*
 * Turns the argument list into an Options value, or into one message about the first thing wrong
 * with it. ParseOptions walks the list once from left to right; an option that takes a value pulls
 * the next argument through a small helper, then checks it before storing a number. Rules that
 * involve two options wait until the walk is over. Several empty strings in Options mean "not
 * given", which is why some options refuse an empty value.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/device.h"

namespace app {

// Returns a string literal, so the caller frees nothing. The defaults in the text are typed by
// hand: a new default in Options, such as another window size, has to be repeated here.
const char* UsageText() {
    return R"(usage: mousegame [--headless] [options]

A 3D game in which you are a mouse: eat, drink, build a nest, feed your mate, fight rats and sneak past cats.

Options:
  --headless           run without window or sound; frames run as fast as the machine allows
  --scene N|NAME       start in this scene (build index or name) instead of the menu
  --script FILE|-      run the console commands of FILE (or standard input), then exit
  --dt SECONDS         frame time of the headless run (default 1/60)
  --seed N             seed the random numbers, so runs repeat exactly
  --store PATH         the progress store file (default $XDG_DATA_HOME/mousegame/progress.db,
                       ~/.local/share/mousegame/progress.db when unset); ":memory:" keeps it in memory
  --platform P         runtime platform the game believes it runs on: desktop, android, iphone
  --assets DIR         the data folder (default: assets/ beside the binary or the source tree)
  --width N, --height N  the window's size at start (default 1280 x 720)
  --fullscreen         start fullscreen (F11 switches while playing)
  --screenshot FILE    write the window to FILE (PNG) once --after SECONDS of frames have run
                       (default 0: the first frame), then quit unless a script still runs
  --after SECONDS      when to take the --screenshot
  --fps                print the average frame rate when the window closes
  --render-scale S     draw the 3D view at S (0.5 to 1) of the window's pixels each way, the UI at full
                       resolution; "auto" chooses it from the frame rate (default 1)
  --autoplay           (with --headless) the autopilot plays the level (--scene, default 1) to its end
                       through the player's inputs and prints the outcome
  --skill S            the autopilot's kind of player: novice (default), expert or naive
  --record FILE        (with --autoplay) write the run's inputs, frames and seed to FILE as a console script
  --replay FILE        (with --headless) play such a recording back and print its outcome
  --json               (with --autoplay or --replay) print the outcome as one JSON object
  --help               show this text

Exit status of a headless run: 0 when every command ran and every expect held, 1 at the first failed
expect (printed as FAIL FILE:LINE: ...), 2 for a usage or script error (printed as FILE:LINE: ...).
The console language is described in docs/console.md.
)";
}

// On failure `out` keeps whatever was stored before the bad argument, so callers should use it
// only after true. A repeated option overwrites the earlier one: --scene 1 --scene 2 leaves 2.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    // Remembers that --after was typed, because an explicit 0 looks the same as the default.
    bool afterGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Stays bound to the option's name even after the helper below moves i on, so messages
        // name the option and not its value.
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so "--script -" works, and "--scene
        // --fps" makes "--fps" the scene name. Moving i by reference keeps the loop from reading
        // the value again as an option.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--dt") {
            if (!value(v)) return false;
            char* end = nullptr;
            double d = std::strtod(v.c_str(), &end);
            // The end check refuses trailing text such as "0.02s". The cast to float matters
            // because frames are stepped with a float: 1e-50 is above 0 as a double but becomes 0
            // as a float. Writing the test as !(x > 0) also catches "nan", which strtod accepts.
            if (end != v.c_str() + v.size() || !(static_cast<float>(d) > 0) || d > 1 || !std::isfinite(d)) {
                error = "--dt " + v + ": expected seconds above 0, at most 1";
                return false;
            }
            out.dt = d;
            // Lets later code tell a typed 1/60 from the default of the same value.
            out.dtGiven = true;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            std::uint64_t s = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), s);
            // Both tests are needed: ec catches "-1" and numbers beyond 64 bits, while "12abc"
            // parses as 12 without an error and is caught only because ptr stops before the end.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                error = "--seed " + v + ": expected a whole number";
                return false;
            }
            out.seed = s;
        } else if (a == "--store") {
            if (!value(out.store)) return false;
            // An empty path stands for the default location in Options, so accepting one here
            // would quietly use the player's usual progress file.
            if (out.store.empty()) {
                error = "--store needs a path";
                return false;
            }
        } else if (a == "--platform") {
            if (!value(out.platform)) return false;
            // Parsed only to check the name; Options carries the text itself.
            mg::RuntimePlatform p;
            if (!mg::ParseRuntimePlatform(out.platform, p)) {
                error = "--platform " + out.platform + ": expected desktop, android or iphone";
                return false;
            }
        } else if (a == "--assets") {
            if (!value(out.assets)) return false;
        } else if (a == "--width" || a == "--height") {
            if (!value(v)) return false;
            int n = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), n);
            // Both bounds are allowed values. A number too large for int fails through ec, and n
            // then still holds 0.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n < 160 || n > 16384) {
                error = a + " " + v + ": expected a whole number of pixels from 160 to 16384";
                return false;
            }
            (a == "--width" ? out.width : out.height) = n;
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
            if (out.screenshot.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
        } else if (a == "--after") {
            if (!value(v)) return false;
            char* end = nullptr;
            double d = std::strtod(v.c_str(), &end);
            // strtod also reads "nan" and "inf": the first fails d >= 0, the second needs the
            // isfinite test.
            if (end != v.c_str() + v.size() || !(d >= 0) || !std::isfinite(d)) {
                error = "--after " + v + ": expected seconds, 0 or more";
                return false;
            }
            out.after = d;
            afterGiven = true;
        } else if (a == "--render-scale") {
            if (!value(v)) return false;
            char* end = nullptr;
            // 0 tells RenderScale to choose by itself. For "auto" `end` stays null, and the v !=
            // "auto" test that follows keeps it from being dereferenced.
            const double d = v == "auto" ? 0 : std::strtod(v.c_str(), &end);
            // A typed 0 is refused, so automatic choice is reached only through the word auto;
            // 0.75 passes.
            if (v != "auto" && (end == v.c_str() || *end != 0 || !(d >= 0.5 && d <= 1))) {
                error = "--render-scale " + v + ": expected auto or a share from 0.5 to 1";
                return false;
            }
            out.renderScale = static_cast<float>(d);
        } else if (a == "--fps") {
            out.fps = true;
        } else if (a == "--autoplay") {
            out.autoplay = true;
        } else if (a == "--json") {
            out.json = true;
        } else if (a == "--skill") {
            if (!value(out.skill)) return false;
            if (out.skill.empty()) {
                error = "--skill needs a name";
                return false;
            }
        } else if (a == "--record" || a == "--replay") {
            if (!value(a == "--record" ? out.record : out.replay)) return false;
            if ((a == "--record" ? out.record : out.replay).empty()) {
                error = a + " needs a file name";
                return false;
            }
        } else {
            // Also reached by bare words and by the joined form "--dt=0.02", since values are
            // separate arguments.
            error = "unknown argument " + a;
            return false;
        }
    }
    // Checked after the loop so that --after may come before or after --screenshot.
    if (afterGiven && out.screenshot.empty()) {
        error = "--after needs --screenshot FILE";
        return false;
    }
    return true;
}

}  // namespace app
