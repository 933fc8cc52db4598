// The console: the command language that designers and testers drive the game with, the same in the headless
// runner and over the window. See docs/console.md for the language.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
    // Sends touches and gamepad input into the window as a device would (`device touch ...`, `device pad ...`,
    // the words after "device"); the window front end installs it. Returns an error message, or "" when done.
    std::function<std::string(const std::vector<std::string>&)> device;

    // One line of a script, split into words (double-quoted parts kept whole, quotes included): `words[0]` is the
    // command's name. `text` is the line without its comment, for commands that take the rest of it verbatim.
    struct Line {
        std::vector<std::string> words;
        std::string_view text;
    };
    // A command of the language: its name, its usage (the error a wrong number of words gets), what it does in one
    // line (for `help`), how many words may follow the name, and its handler. A new command is one row of this
    // table (see Commands()) and one handler.
    struct Command {
        std::string_view name;
        std::string_view usage;
        std::string_view help;
        std::size_t minArgs;
        std::size_t maxArgs;
        Result (Console::*run)(const Line&);
    };
    static std::span<const Command> Commands();
    static const Command* FindCommand(std::string_view name);

    Result Execute(std::string_view line);
    // Runs every line of a script. Returns the exit code: 0 all ran, 1 a failed expect, 2 a script error; the
    // failing line is reported through `print` as "FAIL FILE:LINE: ..." or "FILE:LINE: ...".
    int RunScript(std::istream& in, const std::string& fileName);
    // Runs the script file at `path` ("-": standard input); a file that cannot be read is a script error (2).
    int RunScriptFile(const std::string& path);
    // Asked before each line and each frame: true ends the run there, as if the script ended (the window sets it
    // once closed).
    std::function<bool()> stopped;

private:
    Result Echo(const Line&);
    Result Screenshot(const Line&);
    Result Device(const Line&);
    Result Load(const Line&);
    Result Frames(const Line&);
    Result Repeat(const Line&);
    Result Seconds(const Line&);
    Result Dt(const Line&);
    Result Get(const Line&);
    Result Set(const Line&);
    Result Call(const Line&);
    Result Click(const Line&);
    Result Down(const Line&);
    Result Up(const Line&);
    Result Press(const Line&, int how);
    Result Axis(const Line&);
    Result Pointer(const Line&);
    Result PointerX(const Line&);
    Result JournalCmd(const Line&);
    Result Expect(const Line&);
    Result Help(const Line&);
    void RunFrames(long long frames);

    mg::Engine& engine_;
};

}  // namespace app
