#include "app/headless.h"

#include <iostream>

#include "app/boot.h"
#include "app/console.h"
#include "platform/engine.h"
#include "platform/store/progress_store.h"

namespace app {

int RunHeadless(const Options& opt, const std::string& exePath) {
    mg::Engine engine;
    // Log lines are shown as they happen; everything stays in the journal for `expect journal`.
    engine.journal.onAdd = [](const mg::JournalEntry& e) {
        if (e.kind.rfind("log.", 0) == 0 && e.kind != "log.info") std::cerr << e.kind << ' ' << e.detail << '\n';
    };
    std::string error;
    if (!Boot(opt, exePath, engine, error)) {
        std::cerr << "mousegame: " << error << '\n';
        return 2;
    }
    Console console(engine);
    console.frameTime = opt.dt;
    int code = opt.script.empty() ? 0 : console.RunScriptFile(opt.script);
    engine.store().Save();
    return code;
}

}  // namespace app
