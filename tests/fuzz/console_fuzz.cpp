// Fuzz target: the input as a console script against a loaded level (odd lengths) or the menu (even lengths), on a
// fresh in-memory store, within a budget of 300 frames.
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
    console.RunScript(script, "fuzz.mg");
    return 0;
}
