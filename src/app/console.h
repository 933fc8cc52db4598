// The console: the command language that designers and testers drive the game with, the same in the headless
// runner and over the window. See docs/console.md for the language.
#pragma once

#include <functional>
#include <istream>
#include <string>
#include <string_view>

namespace mg {
class Engine;
}

namespace app {

class Console {
public:
    enum class Status { Ok, ExpectFailed, Error };
    struct Result {
        Status status = Status::Ok;
        std::string message;
    };

    explicit Console(mg::Engine& engine);

    // Frame time used by `frames` and `seconds`; `dt` changes it.
    double frameTime = 1.0 / 60.0;
    // Where printed lines go (stdout by default).
    std::function<void(const std::string&)> print;
    // Runs one frame; the front end may replace it (the window also draws and polls).
    std::function<void(float)> runFrame;
    // Writes what the window shows to a PNG file (`screenshot FILE`); the window front end installs it. Returns an
    // error message, empty when the file was written. Without it (headless) the command only says it was skipped.
    std::function<std::string(const std::string&)> screenshot;

    Result Execute(std::string_view line);
    // Runs every line of a script. Returns the exit code: 0 all ran, 1 a failed expect, 2 a script error; the
    // failing line is reported through `print` as "FAIL FILE:LINE: ..." or "FILE:LINE: ...".
    int RunScript(std::istream& in, const std::string& fileName);

private:
    mg::Engine& engine_;
};

}  // namespace app
