/*
 * Plays a level without a window, either with the autopilot or from a recorded console script, and
 * prints one line on how it ended. In an autoplay run the loop alternates one engine frame with
 * one autopilot step; each input goes through the console, and what the console accepts also goes
 * to a recorder, along with the frame count. The resulting file has a head of "# KEY VALUE" lines,
 * which the replay parses into options before booting, and then the commands, which it runs
 * through a console of its own. Both runs read the result from the level in the same way, so their
 * outcomes can be compared. The option check has to pass before either run starts.
 */
#include "app/autoplay.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/autopilot.h"
#include "app/boot.h"
#include "app/console.h"
#include "level/GamePlay.h"
#include "platform/engine.h"
#include "platform/store/progress_store.h"
#include "platform/ui/ui.h"

namespace app {

namespace {

constexpr const char* kHead = "# mousegame autoplay recording";
constexpr double kOvertime = 15;  // seconds played past the time limit before a run is given up

// Seventeen significant digits are enough for a double to survive the trip to text and back, so a
// replay steps with exactly the recorded frame time. For instance 0.1 becomes 0.10000000000000001.
std::string Exact(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// The inputs of a run as console lines, with runs of frames between them folded into `frames N`.
class Recorder {
public:
    // Frames counted so far are written out first, which keeps the command at its place in time:
    // three calls of Frame and then a click give "frames 3" followed by the click.
    void Command(const std::string& line) {
        Flush();
        lines_.push_back(line);
    }
    void Frame() { ++frames_; }
    std::string Text() {
        Flush();
        std::string out;
        for (auto& l : lines_) out += l + '\n';
        return out;
    }

private:
    // With no frames pending nothing is added, so commands sent after the same frame stand on
    // adjacent lines. The count is reset so that no frame is written twice.
    void Flush() {
        if (frames_) lines_.push_back("frames " + std::to_string(frames_));
        frames_ = 0;
    }
    std::vector<std::string> lines_;
    long long frames_ = 0;
};

// Needs to be called before Boot for warnings raised while booting to be seen. They go to stderr,
// leaving stdout to the outcome line.
void ShowWarnings(mg::Engine& engine) {
    engine.journal.onAdd = [](const mg::JournalEntry& e) {
        if (e.kind.rfind("log.", 0) == 0 && e.kind != "log.info") std::cerr << e.kind << ' ' << e.detail << '\n';
    };
}

// A new player's progress: kept in memory unless a store is named.
Options Fresh(Options o) {
    if (o.store.empty()) o.store = ":memory:";
    return o;
}

}  // namespace

Outcome ReadOutcome(mg::Engine& engine, double played) {
    Outcome o;
    o.played = played;
    auto* level = engine.FindObjectOfType<game::GamePlay>(true);
    if (!level) return o;
    auto shown = [](mg::GameObject* g) { return g && g->activeInHierarchy(); };
    o.cleared = shown(level->Clear);
    // Either panel ends the run. While neither is shown the run is undecided, and the formatters
    // print it as "failed", since they look only at `cleared`.
    o.decided = o.cleared || shown(level->Fail);
    o.timeLeft = level->Timer;
    o.kills = game::GamePlay::KillsCount;
    o.limit = level->StartTime;
    if (level->Life) o.health = level->Life->fillAmount();
    // Stars count only on a cleared level; each active, non-null entry adds one.
    if (o.cleared)
        for (mg::GameObject* star : level->stars) o.stars += star && star->activeSelf();
    return o;
}

std::string FormatOutcome(const std::string& scene, const std::string& skill, const Outcome& o) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "%s %s: %s, %.1f s left of %g, %d star%s, health %.2f, %.1f s played",
                  scene.c_str(), skill.c_str(), o.cleared ? "cleared" : "failed", o.timeLeft, o.limit, o.stars,
                  o.stars == 1 ? "" : "s", o.health, o.played);
    return buf;
}

std::string FormatOutcomeJson(const std::string& scene, const std::string& skill, const Outcome& o) {
    // Rounds to the nearest multiple of `step`: 12.34 with step 0.1 is 123.4 steps, rounded to
    // 123, which gives about 12.3.
    auto to = [](double v, double step) { return std::round(v / step) * step; };
    nlohmann::ordered_json j;
    j["scene"] = scene;
    j["skill"] = skill;
    j["outcome"] = o.cleared ? "cleared" : "failed";
    j["timeLeft"] = to(o.timeLeft, 0.1);
    j["limit"] = o.limit;
    j["stars"] = o.stars;
    j["health"] = to(o.health, 0.01);
    j["played"] = to(o.played, 0.1);
    j["kills"] = o.kills;
    // A negative count means the presses are not known, and the key is then left out. RunAutoplay
    // is the one that fills it in, from the autopilot.
    if (o.bites >= 0) j["bites"] = o.bites;
    return j.dump();
}

namespace {

void PrintOutcome(const Options& opt, const std::string& scene, const std::string& skill, const Outcome& o) {
    std::cout << (opt.json ? FormatOutcomeJson(scene, skill, o) : FormatOutcome(scene, skill, o)) << '\n'
              << std::flush;
}

}  // namespace

bool CheckAutoplayOptions(const Options& opt, std::string& error) {
    // An unknown skill is refused here because RunAutoplay dereferences the result of FindSkill
    // without testing it.
    if (!opt.skill.empty() && !FindSkill(opt.skill)) {
        error = "--skill " + opt.skill + ": expected " + SkillNames();
        return false;
    }
    // The chain stops at the first rule broken, so the user gets one message at a time.
    if (!opt.skill.empty() && !opt.autoplay) error = "--skill needs --autoplay";
    else if (!opt.record.empty() && !opt.autoplay) error = "--record FILE needs --autoplay (and --headless)";
    else if (opt.json && !opt.autoplay && opt.replay.empty()) error = "--json needs --autoplay or --replay";
    else if (opt.autoplay && !opt.headless) error = "--autoplay needs --headless";
    else if (!opt.replay.empty() && !opt.headless) error = "--replay needs --headless";
    else if (opt.autoplay && !opt.replay.empty()) error = "--autoplay and --replay exclude each other";
    else if ((opt.autoplay || !opt.replay.empty()) && !opt.script.empty())
        error = "--script does not go with " + std::string(opt.autoplay ? "--autoplay" : "--replay");
    else if (!opt.replay.empty() && (!opt.scene.empty() || opt.seed || opt.dtGiven))
        error = "--replay takes its scene, seed and frame time from the recording";
    // The caller must pass `error` in empty, as text left in it would count as a refusal.
    return error.empty();
}

// Returns 0 once the run was played to its end, whether the level was cleared or not, and 2 when
// it could not be booted, played or written down. Expects options that CheckAutoplayOptions has
// accepted.
int RunAutoplay(const Options& given, const std::string& exePath) {
    Options opt = Fresh(given);
    if (opt.scene.empty()) opt.scene = "1";
    const Skill& skill = *FindSkill(opt.skill.empty() ? "novice" : opt.skill);
    mg::Engine engine;
    ShowWarnings(engine);
    std::string error;
    if (!Boot(opt, exePath, engine, error)) {
        std::cerr << "mousegame: " << error << '\n';
        return 2;
    }
    if (!engine.FindObjectOfType<game::GamePlay>(true)) {
        std::cerr << "mousegame: --autoplay plays a level; scene " << opt.scene << " (" << engine.activeSceneName()
                  << ") has no level controller\n";
        return 2;
    }
    Console console(engine);
    console.frameTime = opt.dt;
    Recorder rec;
    bool refused = false;
    auto act = [&](const std::string& line) {
        Console::Result r = console.Execute(line);
        if (r.status != Console::Status::Ok) {
            std::cerr << "mousegame: autoplay: " << line << ": " << r.message << '\n';
            refused = true;
            return false;
        }
        // Recorded only after the console took the line, so a recording holds no refused command.
        rec.Command(line);
        return true;
    };
    // Sent through `act` so that it becomes the first command of the recording, which also ends
    // the head that RunReplay parses. A refusal here sets `refused`, which the loop tests after
    // its first step.
    act("dt " + Exact(opt.dt));
    Autopilot pilot(engine, skill, act);

    auto* level = engine.FindObjectOfType<game::GamePlay>(true);
    // Caps a run in which no panel ever appears. With 60 s on the timer and a frame time of 0.25,
    // (60 + 15) / 0.25 gives 300 frames.
    long long maxFrames = static_cast<long long>(std::ceil((level->Timer + kOvertime) / opt.dt));
    long long frames = 0;
    Outcome outcome;
    // The order matters: the frame is recorded before the inputs chosen after it, and the outcome
    // is read before the autopilot steps, so no input follows the deciding frame.
    while (true) {
        console.runFrame(static_cast<float>(console.frameTime));
        rec.Frame();
        ++frames;
        // Multiplied out from the frame count, not summed up, so rounding errors do not build up
        // over a long run.
        double now = static_cast<double>(frames) * opt.dt;
        outcome = ReadOutcome(engine, now);
        if (outcome.decided || frames >= maxFrames) break;
        if (!pilot.Step(now) || refused) return 2;
    }
    outcome.bites = pilot.bites();
    PrintOutcome(opt, engine.activeSceneName(), skill.name, outcome);

    // Reached only by a run that was not broken off by a refused input. The seed is written even
    // if none was given, as 1, because RunReplay rejects a head without one.
    if (!opt.record.empty()) {
        std::ofstream out(opt.record, std::ios::binary);
        out << kHead << '\n'
            << "# scene " << engine.activeBuildIndex() << '\n'
            << "# seed " << opt.seed.value_or(1) << '\n'
            << "# dt " << Exact(opt.dt) << '\n'
            << "# skill " << skill.name << '\n'
            << rec.Text()
            // How the fights went, for the tuning table: the level's kills and the presses of the attack button.
            << "# played: " << game::GamePlay::KillsCount << " kills, " << pilot.bites() << " bites\n";
        // Flushing before the test brings out write errors that would otherwise stay hidden in the
        // stream's buffer until it closes.
        if (!out.flush()) {
            std::cerr << "mousegame: cannot write the recording " << opt.record << '\n';
            return 2;
        }
    }
    engine.store().Save();
    return 0;
}

int RunReplay(const Options& given, const std::string& exePath) {
    Options opt = Fresh(given);
    std::ifstream in(opt.replay, std::ios::binary);
    std::stringstream text;
    // Inserting an empty file sets the fail bit too, so it is reported as unreadable. The text is
    // kept whole because it is read twice, for the head and then as the script.
    if (!in || !(text << in.rdbuf())) {
        std::cerr << "mousegame: cannot read the recording " << opt.replay << '\n';
        return 2;
    }
    // The head: the first line says what the file is, then "# KEY VALUE" lines until the first command.
    std::string line, skill = "replay";
    bool hasScene = false, hasSeed = false, hasDt = false;
    int lineNo = 0;
    // Returns the exit code, so a check can report and leave in one statement.
    auto refuse = [&](const std::string& why) {
        std::cerr << "mousegame: " << opt.replay << ":" << lineNo << ": " << why << '\n';
        return 2;
    };
    std::istringstream head(text.str());
    if (!std::getline(head, line) || (++lineNo, line != kHead))
        return refuse(std::string("not an autoplay recording (its first line must be \"") + kHead + "\")");
    // Unknown keys are passed over, and a repeated key takes its last value. The closing "#
    // played" line is not seen here, as the commands before it end the loop.
    while (std::getline(head, line) && line.rfind("# ", 0) == 0) {
        ++lineNo;
        std::istringstream words(line.substr(2));
        std::string key, value;
        words >> key >> value;
        if (key == "scene") {
            opt.scene = value;
            hasScene = !value.empty();
        } else if (key == "seed") {
            std::uint64_t s = 0;
            auto r = std::from_chars(value.data(), value.data() + value.size(), s);
            // The end pointer must reach the end of the text, which turns down "12x"; a number too
            // large for 64 bits is caught by the error code.
            if (r.ec != std::errc() || r.ptr != value.data() + value.size())
                return refuse("the seed " + value + " is not a whole number");
            opt.seed = s;
            hasSeed = true;
        } else if (key == "dt") {
            char* end = nullptr;
            double d = std::strtod(value.c_str(), &end);
            // Written as !(d > 0) so that NaN, for which every comparison is false, is refused as
            // well.
            if (value.empty() || *end || !(d > 0) || d > 1) return refuse("the frame time " + value + " is not in (0, 1]");
            opt.dt = d;
            hasDt = true;
        } else if (key == "skill") {
            skill = value;
        }
    }
    // The skill is optional, being only a label in the outcome; the other three are needed to set
    // up the same run.
    if (!hasScene || !hasSeed || !hasDt)
        return refuse(std::string("the head names no ") + (!hasScene ? "scene" : !hasSeed ? "seed" : "frame time") +
                      " (# scene N, # seed N, # dt SECONDS)");

    mg::Engine engine;
    ShowWarnings(engine);
    std::string error;
    if (!Boot(opt, exePath, engine, error)) {
        std::cerr << "mousegame: " << opt.replay << ": " << error << '\n';
        return 2;
    }
    Console console(engine);
    console.frameTime = opt.dt;
    long long frames = 0;
    // Wraps the frame step to count frames, from which the played time is worked out; it must be
    // in place before the script runs.
    console.runFrame = [&](float dt) {
        engine.Frame(dt);
        ++frames;
    };
    std::istringstream script(text.str());
    // A script that fails returns its code at once, with no outcome printed and no progress saved.
    if (int code = console.RunScript(script, opt.replay); code != 0) return code;
    Outcome outcome = ReadOutcome(engine, static_cast<double>(frames) * opt.dt);
    PrintOutcome(opt, engine.activeSceneName(), skill, outcome);
    engine.store().Save();
    return 0;
}

}  // namespace app
