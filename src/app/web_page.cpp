/*
 * Passes the browser's visibility events to one stored listener, and asks the page to copy the
 * progress store when its files' times or sizes have changed.
 */
#include "app/web_page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include "platform/engine.h"
#include "platform/store/progress_store.h"

namespace app::web {

namespace {

// Kept in a static because the browser's callback is a plain function that can capture nothing.
std::function<void(bool)>& Listener() {
    static std::function<void(bool)> f;
    return f;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (Listener()) Listener()(!e->hidden);
    return EM_FALSE;
}

}  // namespace

void OnPageShown(std::function<void(bool)> shown) {
    Listener() = std::move(shown);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
}

void SyncStoreIfChanged(mg::Engine& engine) {
    static long long lastChange = -1;
    const std::string& path = engine.store().Path();
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0) return;
    // The database's own file and its write-ahead log both count.
    long long change = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec + st.st_size;
    struct stat wal {};
    // Without the factor, a log with the same time and size as the database would XOR the stamp to
    // 0.
    if (stat((path + "-wal").c_str(), &wal) == 0) change ^= (static_cast<long long>(wal.st_mtim.tv_sec) * 1000000000LL + wal.st_mtim.tv_nsec) * 7919 + wal.st_size;
    if (change == lastChange) return;
    lastChange = change;
    // A page that defines no mgSyncStore is left alone.
    EM_ASM({ if (Module.mgSyncStore) Module.mgSyncStore(); });
}

}  // namespace app::web
#endif
