// Fuzz target: the input as a console script against a loaded level (odd lengths) or the menu (even lengths), on a
// fresh in-memory store, within a budget of 300 frames. The lines are fed one at a time, and a refused line (or a
// failed expect) is passed over instead of ending the run, so that one bad word does not keep the rest of the input
// from reaching deeper states; a script run by the game still ends at its first refused line (Console::RunScript).
#include <cstdint>
#include <sstream>
#include <string>

#include "app/console.h"
#include "fuzz_support.h"
#include "platform/store/progress_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static mg::Engine* engine = [] {
        auto* e = new mg::Engine();  // kept for the whole run
        fuzz::BootShipped(*e);
        return e;
    }();
    engine->SetStore(mg::ProgressStore::InMemory());
    engine->time.timeScale = 1;
    engine->journal.Clear();
    mg::DataError err;
    if (!engine->LoadSceneNow(size % 2 ? 1 : 0, err)) abort();

    app::Console console(*engine);
    int frames = 0;
    static const bool verbose = std::getenv("MG_FUZZ_VERBOSE") != nullptr;  // shows what the script printed
    console.print = [](const std::string& line) {
        if (verbose) std::fprintf(stderr, "  %s\n", line.c_str());
    };
    console.runFrame = [&frames](float dt) {
        ++frames;
        engine->Frame(dt);
    };
    console.stopped = [&frames] { return frames >= 300; };
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; !console.stopped() && std::getline(script, line);) {
        const app::Console::Result r = console.Execute(line);
        if (verbose && r.status != app::Console::Status::Ok) std::fprintf(stderr, "  passed over: %s\n", r.message.c_str());
    }
    return 0;
}
