// Durability: the headless game is killed with SIGKILL at seeded random moments while a script writes values that
// only grow (a counter every frame, coins from a level clear every 25 frames), all on one store file. After each
// kill the store must open, pass SQLite's integrity check, hold no value older than the last frame the script
// reported done, and be taken by the game's own store as it is (no warning, nothing moved aside).
//   kill_test MOUSEGAME [KILLS]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/progress_store.h"

namespace {

namespace fs = std::filesystem;

int failures = 0;
void Fail(int run, const std::string& what) {
    std::fprintf(stderr, "kill_test: run %d: %s\n", run, what.c_str());
    ++failures;
}

struct Values {
    long long tick = 0, score = 0;
};

// Reads the store with SQLite alone; false with `why` when it does not open or is damaged.
bool ReadStore(const std::string& path, Values& v, std::string& why) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        why = std::string("does not open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return false;
    }
    std::string verdict;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    if (verdict != "ok") {
        why = "integrity check: " + (verdict.empty() ? std::string(sqlite3_errmsg(db)) : verdict);
        sqlite3_close(db);
        return false;
    }
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE key IN ('Tick', 'Score')", -1, &st, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            (key == "Tick" ? v.tick : v.score) = sqlite3_column_int64(st, 1);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return true;
}

// A script that counts on from `tick` every frame and clears level 1 every 25 frames, reporting each frame done.
std::string Script(long long tick) {
    std::ostringstream s;
    s << "dt 0.02\n";
    for (int block = 0; block < 4000; ++block) {
        s << "load 1\nframes 1\ncall @GamePlay.ClearCall\n";
        for (int f = 0; f < 25; ++f) {
            ++tick;
            s << "set pref:Tick " << tick << "\nframes 1\necho done " << tick << (f == 0 ? " clear" : "") << "\n";
        }
    }
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kill_test MOUSEGAME [KILLS]\n");
        return 2;
    }
    const std::string game = argv[1];
    const int kills = argc > 2 ? std::atoi(argv[2]) : 24;
    std::string tmpl = (fs::temp_directory_path() / "mg-kill-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return 2;
    const fs::path dir = tmpl;
    const std::string store = (dir / "progress.db").string();
    const std::string scriptPath = (dir / "grow.mg").string();

    std::mt19937 random(20270103);
    std::uniform_int_distribution<int> delayMs(20, 1500);
    Values before;
    int killed = 0;
    for (int run = 1; killed < kills && run <= kills * 3; ++run) {
        std::ofstream(scriptPath) << Script(before.tick);
        int out[2];
        if (::pipe(out) != 0) return 2;
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 2);
            ::execl(game.c_str(), game.c_str(), "--headless", "--seed", "1", "--store", store.c_str(), "--script",
                    scriptPath.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        // Read what the script reports until the moment comes, then kill the game and drain the rest: every line
        // in the pipe was written before the kill.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(random));
        std::string output;
        char buffer[65536];
        bool open = true;
        while (open && std::chrono::steady_clock::now() < deadline) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count()) + 1) > 0) {
                const ssize_t n = ::read(out[0], buffer, sizeof buffer);
                if (n <= 0) open = false;
                else output.append(buffer, static_cast<std::size_t>(n));
            }
        }
        const bool wasRunning = ::kill(child, SIGKILL) == 0;
        int status = 0;
        ::waitpid(child, &status, 0);
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
        ::close(out[0]);
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
            if (!wasRunning || WIFEXITED(status)) Fail(run, "the game ended before it was killed (status " + std::to_string(status) + ")");
            continue;
        }
        ++killed;

        // The last frame reported done, and the clears reported done in this run.
        long long lastDone = before.tick, clears = 0;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            long long t = 0;
            char tail[16] = {};
            if (std::sscanf(line.c_str(), "done %lld %15s", &t, tail) >= 1) {
                lastDone = t;
                if (std::string(tail) == "clear") ++clears;
            }
        }
        Values after;
        std::string why;
        if (!fs::exists(store) && before.tick == 0 && lastDone == 0) {
            std::printf("run %2d: killed before the store was made\n", run);
            continue;
        }
        if (!ReadStore(store, after, why)) {
            Fail(run, "the store " + why);
            break;
        }
        std::printf("run %2d: killed after %5zu bytes of output; tick %lld (done %lld), coins %lld (+%lld clears)\n",
                    run, output.size(), after.tick, lastDone, after.score, clears);
        if (after.tick < lastDone) Fail(run, "Tick " + std::to_string(after.tick) + " is older than frame " + std::to_string(lastDone) + ", reported done");
        if (after.score < before.score + 100 * clears)
            Fail(run, "coins " + std::to_string(after.score) + " lost clears reported done (before " + std::to_string(before.score) + ", " + std::to_string(clears) + " clears)");
        if (after.tick < before.tick || after.score < before.score) Fail(run, "a value went back");

        // The game itself takes the file as it is.
        std::vector<std::string> warnings;
        auto opened = mg::ProgressStore::Open(store, [&](const std::string& w) { warnings.push_back(w); });
        if (!opened || !warnings.empty()) Fail(run, "the game's store refused it: " + (warnings.empty() ? std::string("no store") : warnings[0]));
        else if (opened->GetInt("Tick") != after.tick || opened->GetInt("Score") != after.score) Fail(run, "the game's store reads other values");
        opened.reset();
        before = after;
    }
    if (killed < kills) Fail(0, "only " + std::to_string(killed) + " of " + std::to_string(kills) + " runs were killed");
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (failures) return 1;
    std::printf("kill_test: %d kills, the store held every value reported done\n", killed);
    return 0;
}
