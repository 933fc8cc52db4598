/*
 * Runs a console language over the engine, one command a line, from a script file, standard input
 * or a caller. A line loses its comment, is split into words, is looked up in the command table,
 * has its argument count checked and goes to its handler, which resolves paths to nodes and reads,
 * sets, calls or presses what they name. Handlers report through a Result: an error and a failed
 * expectation stay apart up to the script's exit code. Frames run only when a command asks for
 * them, and the frame time set by one line holds for the lines after it.
 */
#include "app/console.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <vector>

#include "app/console_path.h"
#include "platform/engine.h"
#include "platform/ui/ui.h"

namespace app {

using mg::Value;

namespace {

// An absolute margin, so a float read back from the engine equals the decimal typed in a script:
// 0.1 held as a float is off by about 1.5e-9.
constexpr double kTolerance = 1e-4;

// Splits a line into words; double-quoted parts (with \" inside) stay in their word, quotes kept.
std::vector<std::string> Words(std::string_view line, std::string& error) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            cur += c;
            // The character after a backslash is copied unexamined, which is how \" gets into a
            // word without closing the quote.
            if (c == '\\' && i + 1 < line.size()) cur += line[++i];
            else if (c == '"') quoted = false;
            continue;
        }
        if (c == '"') {
            quoted = true;
            cur += c;
            any = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            // Only a started word is pushed, so runs of blanks give no empty words. '\r' counts as
            // a blank for files with Windows line ends.
            if (any) out.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    if (quoted) error = "unclosed quote";
    if (any) out.push_back(cur);
    return out;
}

// Drops a comment: '#' outside quotes.
std::string_view StripComment(std::string_view line) {
    // The result is a view into the caller's line, so that text must outlive it. A '#' inside a
    // word starts a comment too: echo a#b prints a.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
        else if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

bool ParseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole text must be used up, so "1x" is refused. strtod also accepts "inf" and "nan" and
    // turns 1e999 into infinity; the finite test refuses these.
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// Whole and within an int, and within a float: what an operation's argument may be.
bool FitsInt(double d) { return std::floor(d) == d && d >= -2147483648.0 && d <= 2147483647.0; }
bool FitsFloat(double d) { return std::fabs(d) <= std::numeric_limits<float>::max(); }

// `frames` and `seconds` run at most this many frames in one command.
constexpr double kMaxFrames = 1e8;

bool ParseCount(const std::string& s, long long& out) {
    // Takes digits to the end of the text and nothing else: no blanks, no plus sign. "-3" parses
    // and falls to the last test, and a number too large for long long comes back as an error
    // code.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0;
}

// Compares an actual value with an expected one; false with `why` when the types cannot be compared.
bool Compare(const Value& actualValue, const std::string& op, const Value& expected, bool& holds, std::string& why) {
    // An asset (material, clip, texture) compares with a "text" by its name, as scene files name it.
    Value actual = actualValue;
    auto asset = std::get_if<const mg::Asset*>(&actualValue);
    if (asset && *asset && std::holds_alternative<std::string>(expected)) actual = (*asset)->name;
    double a, b;
    // Bools stay out of the numeric comparison, so true against 1 ends below as a type mismatch
    // and not as equal.
    bool numeric = !std::holds_alternative<bool>(actual) && !std::holds_alternative<bool>(expected) &&
                   mg::AsNumber(actual, a) && mg::AsNumber(expected, b);
    if (numeric) {
        // Near-equal counts as equal for the ordered operators as well: 1.00005 against 1
        // satisfies ==, <= and >=, but neither > nor !=.
        bool eq = std::fabs(a - b) <= kTolerance;
        if (op == "==") holds = eq;
        else if (op == "!=") holds = !eq;
        else if (op == "<") holds = a < b && !eq;
        else if (op == "<=") holds = a < b || eq;
        else if (op == ">") holds = a > b && !eq;
        else if (op == ">=") holds = a > b || eq;
        return true;
    }
    auto sa = std::get_if<std::string>(&actual);
    auto sb = std::get_if<std::string>(&expected);
    if (sa && sb) {
        // Text is ordered character by character, so "Level10" comes before "Level2".
        if (op == "==") holds = *sa == *sb;
        else if (op == "!=") holds = *sa != *sb;
        else if (op == "<") holds = *sa < *sb;
        else if (op == "<=") holds = *sa <= *sb;
        else if (op == ">") holds = *sa > *sb;
        else holds = *sa >= *sb;
        return true;
    }
    // From here on the values have no order, only equality.
    if (op != "==" && op != "!=") {
        why = "only == and != compare " + mg::FormatValue(actual) + " with " + mg::FormatValue(expected);
        return false;
    }
    bool eq;
    auto va = std::get_if<mg::Vec3>(&actual);
    auto vb = std::get_if<mg::Vec3>(&expected);
    if (va && vb) {
        eq = std::fabs(va->x - vb->x) <= kTolerance && std::fabs(va->y - vb->y) <= kTolerance &&
             std::fabs(va->z - vb->z) <= kTolerance;
    } else if (actual.index() == expected.index() && (std::holds_alternative<mg::GameObject*>(actual) ||
                                                      std::holds_alternative<mg::Behaviour*>(actual))) {
        eq = actual == expected;  // the same object, not one of the same name
    } else if (actual.index() == expected.index()) {
        // Other values of one type, bools among them, are equal when they print the same.
        eq = mg::FormatValue(actual) == mg::FormatValue(expected);
    } else if (std::holds_alternative<std::monostate>(expected)) {
        // An empty expected value matches whatever prints as "none", so here the two sides need
        // not be of one type.
        eq = mg::FormatValue(actual) == "none";
    } else {
        why = "cannot compare " + mg::FormatValue(actual) + " with " + mg::FormatValue(expected);
        return false;
    }
    holds = op == "==" ? eq : !eq;
    return true;
}

bool IsOp(const std::string& s) {
    // Callers test the operator here first, because Compare does not report one it doesn't know.
    return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

// An error means the command could not be carried out, a failed expectation that it ran and the
// value was different. RunScript turns them into exit codes 2 and 1.
Console::Result Error(std::string m) { return {Console::Status::Error, std::move(m)}; }
Console::Result Failed(std::string m) { return {Console::Status::ExpectFailed, std::move(m)}; }
Console::Result Ok() { return {}; }

}  // namespace

Console::Console(mg::Engine& engine) : engine_(engine) {
    // The default hooks write to standard output, flushed at each line, and run the engine
    // directly; a host may replace them. The others, such as screenshot, device and stopped, are
    // tested before use because they may be empty. The frame hook keeps this console's address, so
    // the console must stay in place while the hook is in use.
    print = [](const std::string& s) { std::cout << s << '\n' << std::flush; };
    runFrame = [this](float dt) { engine_.Frame(dt); };
}

std::span<const Console::Command> Console::Commands() {
    constexpr std::size_t kAny = static_cast<std::size_t>(-1);
    // The two numbers are the fewest and most arguments, not counting the command word; kAny is
    // the largest size_t, so no count exceeds it. The table is static, which keeps the returned
    // span and the pointers from FindCommand valid. A new command needs a row here, and its
    // handler may index the words its minimum promises without checking again.
    static const Command table[] = {
        {"echo", "echo TEXT", "prints the rest of the line", 0, kAny, &Console::Echo},
        {"load", "load N|NAME", "loads the scene of that build index or name now", 1, 1, &Console::Load},
        {"frames", "frames N", "runs N frames of the frame time", 1, 1, &Console::Frames},
        {"seconds", "seconds S", "runs frames of the frame time until S seconds have passed", 1, 1, &Console::Seconds},
        {"dt", "dt SECONDS", "sets the frame time of frames and seconds", 1, 1, &Console::Dt},
        {"get", "get PATH", "prints a value", 1, 1, &Console::Get},
        {"set", "set PATH VALUE", "sets a value", 2, 2, &Console::Set},
        {"call", "call PATH.Operation [ARG]", "calls a component's operation, with a number if it takes one", 1, 2,
         &Console::Call},
        {"click", "click PATH", "presses and releases a button, as a tap does", 1, 1, &Console::Click},
        {"down", "down PATH", "presses a button and holds it", 1, 1, &Console::Down},
        {"up", "up PATH", "releases a held button", 1, 1, &Console::Up},
        {"axis", "axis NAME VALUE", "holds an input axis at a value from -1 to 1", 2, 2, &Console::Axis},
        {"repeat", "repeat N COMMAND", "runs a command N times (0 to 100000), stopping at the first that fails", 2,
         kAny, &Console::Repeat},
        {"pointer", "pointer down|up", "presses or releases the pointer", 1, 1, &Console::Pointer},
        {"pointerx", "pointerx VALUE", "sets the pointer's horizontal movement of the frame", 1, 1, &Console::PointerX},
        {"journal", "journal | journal clear", "prints what happened since the last journal, or forgets it", 0, 1,
         &Console::JournalCmd},
        {"expect", "expect PATH OP VALUE | expect journal KIND [\"DETAIL\"] OP N", "checks a value or a journal count",
         3, 5,
         &Console::Expect},
        {"screenshot", "screenshot FILE", "with the window: writes what it shows to FILE as PNG", 1, 1,
         &Console::Screenshot},
        {"device", "device touch down|move|up FINGER [X Y] | device pad attach|axis NAME VALUE|button NAME down|up",
         "with the window: a touch (X, Y fractions of the window) or the virtual gamepad, as a device sends them", 2,
         5, &Console::Device},
        {"help", "help [COMMAND]", "lists the commands, or tells what one does", 0, 1, &Console::Help},
    };
    return table;
}

const Console::Command* Console::FindCommand(std::string_view name) {
    for (const Command& c : Commands())
        if (c.name == name) return &c;
    return nullptr;
}

Console::Result Console::Execute(std::string_view rawLine) {
    std::string error;
    Line line;
    // The comment goes before the split, so a quote mark inside a comment cannot leave a quote
    // open. line.text stays a view into rawLine and is valid only during this call.
    line.text = StripComment(rawLine);
    line.words = Words(line.text, error);
    if (!error.empty()) return Error(error);
    // Blank and comment-only lines succeed without doing anything.
    if (line.words.empty()) return Ok();
    const Command* command = FindCommand(line.words[0]);
    if (!command) return Error("unknown command \"" + line.words[0] + "\"");
    std::size_t args = line.words.size() - 1;
    if (args < command->minArgs || args > command->maxArgs) return Error("usage: " + std::string(command->usage));
    return (this->*command->run)(line);
}

Console::Result Console::Echo(const Line& line) {
    // Works on the raw text, not the words, so inner spacing and quotes survive: echo "a   b"
    // prints the quotes and all three blanks. The first "echo" found is the command itself, as it
    // is the line's first word.
    std::string_view rest = line.text.substr(line.text.find("echo") + 4);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.remove_suffix(1);
    print(std::string(rest));
    return Ok();
}

Console::Result Console::Device(const Line& line) {
    const std::vector<std::string> args(line.words.begin() + 1, line.words.end());
    if (!device) {
        // Without a window the command is reported and passed over as Ok, so one script can run
        // both headless and windowed. Screenshot does the same.
        print("no window: " + std::string(line.text) + " skipped");
        return Ok();
    }
    if (auto e = device(args); !e.empty()) return Error("device: " + e);
    return Ok();
}

Console::Result Console::Screenshot(const Line& line) {
    std::string file = line.words[1];
    // Words keep their quotes, so a file name quoted for its blanks loses them here; backslashes
    // inside stay as written.
    if (file.size() >= 2 && file.front() == '"' && file.back() == '"') file = file.substr(1, file.size() - 2);
    if (!screenshot) {
        print("no window: screenshot " + file + " skipped");
        return Ok();
    }
    if (auto e = screenshot(file); !e.empty()) return Error("screenshot " + file + ": " + e);
    return Ok();
}

Console::Result Console::Load(const Line& line) {
    const std::string& what = line.words[1];
    long long n;
    // A number is taken as an index before names are tried, so a scene named with digits alone is
    // reached by its index only. A number beyond int falls through to the name lookup.
    int index = ParseCount(what, n) && n <= std::numeric_limits<int>::max() ? static_cast<int>(n)
                                                                            : engine_.assets.BuildIndexOf(what);
    if (index < 0) return Error("no scene named \"" + what + "\" in the build list");
    mg::DataError err;
    if (!engine_.LoadSceneNow(index, err)) return Error("cannot load scene " + what + ": " + err.Message());
    return Ok();
}

void Console::RunFrames(long long frames) {
    // A window closed during a long `frames` ends it there too.
    for (long long i = 0; i < frames && !(stopped && stopped()); ++i) runFrame(static_cast<float>(frameTime));
}

Console::Result Console::Frames(const Line& line) {
    long long frames = 0;
    if (!ParseCount(line.words[1], frames) || frames > kMaxFrames)
        return Error("frames takes a whole number from 0 to " + std::to_string(static_cast<long long>(kMaxFrames)));
    RunFrames(frames);
    return Ok();
}

Console::Result Console::Repeat(const Line& line) {
    constexpr long long kMaxRepeats = 100000;
    long long times = 0;
    // Both limits are checked before anything runs. A count of 0 succeeds without looking at the
    // command, so a mistake in it goes unreported.
    if (!ParseCount(line.words[1], times) || times > kMaxRepeats)
        return Error("usage: repeat N COMMAND (N a whole number from 0 to " + std::to_string(kMaxRepeats) + ")");
    // The command is the rest of the line after the count, as written (quotes and all).
    std::string_view rest = line.text;
    // Each pass drops blanks and then one word, first "repeat", then the count. From repeat 3
    // click A there remains " click A", whose leading blank the splitter ignores. The command may
    // itself be a repeat.
    for (int word = 0; word < 2; ++word) {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        while (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') rest.remove_prefix(1);
    }
    const std::string command(rest);
    for (long long i = 0; i < times; ++i) {
        Result r = Execute(command);
        if (r.status != Status::Ok) return r;
    }
    return Ok();
}

Console::Result Console::Seconds(const Line& line) {
    double s;
    if (!ParseNumber(line.words[1], s) || s < 0) return Error("seconds takes a number >= 0");
    // Counted in double and bounded before it becomes a count of frames.
    const double frames = std::ceil(s / frameTime - 1e-9);
    if (!(frames <= kMaxFrames))
    {
        char dt[32];
        // %g keeps a tiny frame time readable where std::to_string, with its six decimals, would
        // show 0.000000.
        std::snprintf(dt, sizeof dt, "%g", frameTime);
        return Error("seconds " + line.words[1] + " at a frame time of " + dt + " would run more than " +
                     std::to_string(static_cast<long long>(kMaxFrames)) + " frames");
    }
    RunFrames(static_cast<long long>(std::max(frames, 0.0)));
    return Ok();
}

Console::Result Console::Dt(const Line& line) {
    double s;
    // Frames run with the frame time as a float: one that rounds to 0 would run no time at all.
    if (!ParseNumber(line.words[1], s) || !(static_cast<float>(s) > 0) || s > 1)
        return Error("dt takes a number of seconds above 0, at most 1");
    // Kept as a double for the division in Seconds; RunFrames narrows it to float for each frame.
    frameTime = s;
    return Ok();
}

Console::Result Console::Get(const Line& line) {
    const std::string& path = line.words[1];
    std::string error;
    Node n;
    if (!ResolvePath(engine_, path, n, error)) return Error(path + ": " + error);
    print(path + " = " + FormatNode(n));
    return Ok();
}

Console::Result Console::Set(const Line& line) {
    const std::string& path = line.words[1];
    std::string error;
    Node n;
    if (!ResolvePath(engine_, path, n, error)) return Error(path + ": " + error);
    // Path, settability and value are all checked before the setter runs, so a mistyped line
    // changes nothing. The setter has the last word: a text it returns is its refusal.
    if (!n.set) return Error(path + " cannot be set");
    Value v;
    if (!ParseValue(engine_, line.words[2], v, error)) return Error(error);
    if (auto e = n.set(v); !e.empty()) return Error(path + ": " + e);
    return Ok();
}

namespace {

// A reference field read as a path stands for the object or component it holds.
void FollowReference(Node& n) {
    if (n.kind != Node::Kind::Value) return;
    Value v = n.get();
    // An empty reference stays a plain value, so Call answers that it is not a component or object
    // and Press that it has no Button. Only one step is followed.
    if (auto o = std::get_if<mg::GameObject*>(&v); o && *o) {
        n.kind = Node::Kind::Object;
        n.object = *o;
    } else if (auto c = std::get_if<mg::Behaviour*>(&v); c && *c) {
        n.kind = Node::Kind::Component;
        n.component = *c;
    }
}

}  // namespace

Console::Result Console::Call(const Line& line) {
    const auto& w = line.words;
    std::string head, opName, error;
    // The operation is not part of the path to resolve: A.B.Op is split into A.B, which is looked
    // up, and Op, which is sought among the operations of what was found.
    if (!SplitLastMember(w[1], head, opName)) return Error("usage: call PATH.Operation [ARG]");
    Node n;
    if (!ResolvePath(engine_, head, n, error)) return Error(head + ": " + error);
    FollowReference(n);
    mg::Behaviour* target = nullptr;
    const mg::OpInfo* op = nullptr;
    if (n.kind == Node::Kind::Component && n.component) {
        target = n.component;
        op = target->type().Op(opName);
    } else if (n.kind == Node::Kind::Object && n.object) {
        // On an object the first component with an operation of that name gets the call; to reach
        // a later one, the path must name that component. If none has it, op is null after the
        // loop.
        for (auto& c : n.object->components())
            if ((op = c->type().Op(opName))) {
                target = c.get();
                break;
            }
    } else {
        return Error(head + " is not a component or object");
    }
    if (!op) return Error(head + " has no operation " + opName);
    // Without an argument the operation receives 0, even one that takes a number.
    double arg = 0;
    if (w.size() == 3) {
        if (op->arg == mg::ArgKind::None) return Error(opName + " takes no argument");
        if (!ParseNumber(w[2], arg)) return Error(opName + " takes a number");
        // The argument travels as a double, so "3.0" passes for an int operation while "2.5" and
        // 3000000000 are refused here, before the call.
        if (op->arg == mg::ArgKind::Int && !FitsInt(arg))
            return Error(opName + " takes an integer from -2147483648 to 2147483647");
        if (op->arg == mg::ArgKind::Float && !FitsFloat(arg)) return Error(opName + " takes a number within a float's range");
    }
    op->call(target, arg);
    return Ok();
}

Console::Result Console::Click(const Line& line) { return Press(line, 0); }
Console::Result Console::Down(const Line& line) { return Press(line, 1); }
Console::Result Console::Up(const Line& line) { return Press(line, 2); }

// how: 0 click, 1 press and hold, 2 release.
Console::Result Console::Press(const Line& line, int how) {
    const std::string& path = line.words[1];
    std::string error;
    Node n;
    if (!ResolvePath(engine_, path, n, error)) return Error(path + ": " + error);
    FollowReference(n);
    // An object and any component on it lead to the same button, since a component stands for its
    // object.
    mg::GameObject* go = n.kind == Node::Kind::Object ? n.object
                         : n.kind == Node::Kind::Component ? n.component->gameObject()
                                                            : nullptr;
    auto* button = go ? go->GetComponent<mg::Button>() : nullptr;
    if (!button) return Error(path + " has no Button");
    // Release comes before the clickable test, so a button that stopped being clickable while held
    // can still be let go.
    if (how == 2) {
        button->Release();
        return Ok();
    }
    if (!button->Clickable()) {
        // A press on a button that cannot be clicked is a note and not an error, so the script
        // goes on.
        print("not clickable " + path);
        return Ok();
    }
    if (how == 0) button->Click();
    else button->Press();
    return Ok();
}

Console::Result Console::Axis(const Line& line) {
    double v;
    // The range is checked before narrowing to float: 1e39 is a finite double but exceeds a
    // float's largest value, about 3.4e38.
    if (!ParseNumber(line.words[2], v) || !FitsFloat(v)) return Error("axis takes a number");
    engine_.input.SetAxis(line.words[1], static_cast<float>(v));
    return Ok();
}

Console::Result Console::Pointer(const Line& line) {
    const std::string& how = line.words[1];
    if (how != "down" && how != "up") return Error("usage: pointer down|up");
    if (how == "down") engine_.input.PointerDown();
    else engine_.input.PointerUp();
    return Ok();
}

Console::Result Console::PointerX(const Line& line) {
    double v;
    if (!ParseNumber(line.words[1], v) || !FitsFloat(v)) return Error("pointerx takes a number");
    engine_.input.SetPointerX(static_cast<float>(v));
    return Ok();
}

Console::Result Console::JournalCmd(const Line& line) {
    if (line.words.size() == 2) {
        if (line.words[1] != "clear") return Error("usage: journal | journal clear");
        engine_.journal.Clear();
        return Ok();
    }
    for (auto& e : engine_.journal.entries()) print(e.detail.empty() ? e.kind : e.kind + " " + e.detail);
    // Printing empties the journal, so a later expect journal counts only what happened after this
    // command. Expect itself leaves the entries, and several expectations can test the same ones.
    engine_.journal.Clear();
    return Ok();
}

Console::Result Console::Expect(const Line& line) {
    const auto& w = line.words;
    std::string error;
    // expect journal KIND OP N, or expect journal KIND "DETAIL" OP N (entries of that kind with that detail).
    if (w.size() == 5 || w.size() == 6) {
        if (w[1] != "journal") return Error("usage: expect PATH OP VALUE | expect journal KIND [\"DETAIL\"] OP N");
        const bool detailed = w.size() == 6;
        const std::string& op = w[detailed ? 4 : 3];
        const std::string& number = w[detailed ? 5 : 4];
        if (!IsOp(op)) return Error("unknown comparison " + op);
        long long n;
        if (!ParseCount(number, n) || n > std::numeric_limits<int>::max())
            return Error("expect journal KIND OP N takes a whole number");
        std::string detail;
        if (detailed) {
            Value d;
            // Parsing turns the quoted word into the plain text that journal entries hold; a bare
            // word that parses to something other than text is refused.
            if (!ParseValue(engine_, w[3], d, error) || !std::holds_alternative<std::string>(d))
                return Error("expect journal KIND \"DETAIL\" OP N takes the detail in double quotes");
            detail = std::get<std::string>(d);
        }
        int count = 0;
        for (const auto& entry : engine_.journal.entries())
            if (entry.kind == w[2] && (!detailed || entry.detail == detail)) ++count;
        bool holds = false;
        std::string why;
        Compare(Value{count}, op, Value{static_cast<int>(n)}, holds, why);
        if (!holds) {
            const std::string what = "expect journal " + w[2] + (detailed ? " " + w[3] : "");
            return Failed(what + " " + op + " " + number + ": there are " + std::to_string(count));
        }
        return Ok();
    }
    if (!IsOp(w[2])) return Error("unknown comparison " + w[2]);
    Node n;
    if (!ResolvePath(engine_, w[1], n, error)) return Error(w[1] + ": " + error);
    Value expected;
    if (!ParseValue(engine_, w[3], expected, error)) return Error(error);
    Value actual = n.Read();
    bool holds = false;
    std::string why;
    // Values that cannot be compared are an error, exit code 2 in a script; only a comparison that
    // was made and did not hold is a failed expectation, exit code 1.
    if (!Compare(actual, w[2], expected, holds, why)) return Error(w[1] + ": " + why);
    if (!holds) return Failed("expect " + w[1] + " " + w[2] + " " + w[3] + ": actual " + FormatNode(n));
    return Ok();
}

Console::Result Console::Help(const Line& line) {
    auto row = [](const Command& c) { return std::string(c.usage) + "  -- " + std::string(c.help); };
    if (line.words.size() == 2) {
        const Command* c = FindCommand(line.words[1]);
        if (!c) return Error("help: no command \"" + line.words[1] + "\"");
        print(row(*c));
        return Ok();
    }
    for (const Command& c : Commands()) print(row(c));
    return Ok();
}

int Console::RunScript(std::istream& in, const std::string& fileName) {
    std::string line;
    int lineNo = 0;
    // The stop test comes before each read, so closing the window ends the script with 0 if no
    // line has failed. Otherwise the first line that is not Ok ends the run.
    while (!(stopped && stopped()) && std::getline(in, line)) {
        // Blank and comment lines count too, so the reported number matches the file, starting at
        // 1.
        ++lineNo;
        Result r = Execute(line);
        if (r.status == Status::Ok) continue;
        std::string where = fileName + ":" + std::to_string(lineNo) + ": ";
        if (r.status == Status::ExpectFailed) {
            print("FAIL " + where + r.message);
            return 1;
        }
        print(where + r.message);
        return 2;
    }
    return 0;
}

int Console::RunScriptFile(const std::string& path) {
    if (path == "-") return RunScript(std::cin, "-");
    std::ifstream in(path);
    if (!in) {
        // Goes to standard error and not through print, but returns the same code 2 as a line with
        // an error.
        std::cerr << "mousegame: cannot read the script " << path << '\n';
        return 2;
    }
    return RunScript(in, path);
}

}  // namespace app
