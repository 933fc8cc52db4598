// The browser build's ties to its page: whether the page is shown, and keeping the progress file on the browser's
// own storage (IndexedDB) as the game saves it.
#pragma once

#include <functional>

namespace mg {
class Engine;
}

namespace app::web {

// Calls `shown(false)` when the page is hidden (another tab, the phone locked) and `shown(true)` when it is back.
void OnPageShown(std::function<void(bool)> shown);
// After a frame: when the progress file changed since the last look, copies the page's files to IndexedDB (one
// copy at a time; a change during a copy is copied after it). The page also copies on pagehide and on
// visibilitychange.
void SyncStoreIfChanged(mg::Engine& engine);

}  // namespace app::web
