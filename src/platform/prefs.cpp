/*
 * Forwards every call to the store of the current engine, fetched anew each time; Save also leaves
 * a journal entry.
 */
#include "platform/prefs.h"

#include "platform/engine.h"
#include "platform/store/progress_store.h"

namespace mg {

int Prefs::GetInt(std::string_view key) { return Engine::Current().store().GetInt(key); }
void Prefs::SetInt(std::string_view key, int value) { Engine::Current().store().SetInt(key, value); }
void Prefs::Save() {
    auto& e = Engine::Current();
    e.store().Save();
    e.journal.Add("store.save");
}

}  // namespace mg
