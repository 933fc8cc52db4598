// Fuzz target: the input as the bytes of a progress store file, optionally followed by "MGJRNL01" and a rollback
// journal, or "MGWALOG1" and a log, opened as the game opens its store. Whatever opens must keep what it read:
// a value written, the store closed and opened again, every value is there (when the store saves at all: a store
// the machine will not let it write plays in memory).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scratch_dir.h"
#include "platform/store/progress_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzz::ScratchDir dir;
    const std::string path = (dir.path() / "progress.db").string();
    std::string_view file = bytes;
    for (auto [marker, suffix] : {std::pair{"MGJRNL01", "-journal"}, std::pair{"MGWALOG1", "-wal"}}) {
        if (auto at = bytes.find(marker); at != std::string_view::npos) {
            file = bytes.substr(0, at);
            dir.Write(std::string("progress.db") + suffix, bytes.substr(at + 8));
            break;
        }
    }
    dir.Write("progress.db", file);

    auto store = mg::ProgressStore::Open(path, [](const std::string&) {});
    if (!store || !store->SavesToDisk()) return 0;
    auto expected = store->All();
    store->SetInt("fuzz", store->GetInt("fuzz") + 1);
    store->EndFrame();
    store->Save();
    expected = store->All();
    store.reset();

    auto again = mg::ProgressStore::Open(path, [](const std::string&) {});
    if (!again || again->All() != expected) {
        fprintf(stderr, "store: what was written is not what reopens\n");
        abort();
    }
    return 0;
}
