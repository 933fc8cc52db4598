#include "level/NextLevel.h"

#include "core/level_catalog.h"
#include "platform/engine.h"

namespace game {

void NextLevel::Describe(mg::TypeBuilder<NextLevel>& t) {
    t.field("button", &NextLevel::button)
        .field("overlay", &NextLevel::overlay)
        .field("delay", &NextLevel::delay)
        .op("Go", &NextLevel::Go)
        .op("Load", &NextLevel::Load);
}

bool NextLevel::HasNext() const {
    auto& e = mg::Engine::Current();
    const int next = e.activeBuildIndex() + 1;
    return next <= kLastLevel && next < static_cast<int>(e.assets.build().size()) &&
           LevelCatalog::Loaded(e.assets).Find(next) != nullptr;
}

void NextLevel::Start() {
    going_ = false;
    mg::SetActive(overlay, false);
}

void NextLevel::Update() { mg::SetActive(button, HasNext() && !going_); }

void NextLevel::Go() {
    if (going_ || !HasNext()) return;
    going_ = true;
    mg::SetActive(button, false);  // one press: the overlay covers the panel until the load
    mg::SetActive(overlay, true);
    Invoke("Load", delay);
}

void NextLevel::Load() {
    auto& e = mg::Engine::Current();
    // The selected character is cross-scene state that only the menu resets, so it stays as on a restart.
    e.LoadScene(e.activeBuildIndex() + 1);
}

}  // namespace game
