#include "level/Ending.h"

#include "level/NextLevel.h"
#include "platform/engine.h"
#include "platform/time.h"

namespace game {

void Ending::Describe(mg::TypeBuilder<Ending>& t) {
    t.field("button", &Ending::button)
        .field("panel", &Ending::panel)
        .field("clear", &Ending::clear)
        .field("delay", &Ending::delay)
        .field("clearFor", &Ending::clearFor)
        .op("GoHome", &Ending::Show);
}

bool Ending::IsLastLevel() const {
    const auto* next = gameObject()->GetComponent<NextLevel>();
    return next && !next->HasNext();
}

void Ending::Show() {
    if (!IsLastLevel() || shown_) return;
    shown_ = true;
    // Over the clear panel, which stays up beneath it (so nothing waiting for the clear panel comes back).
    mg::SetActive(panel, true);
}

void Ending::Update() {
    const bool last = IsLastLevel();
    mg::SetActive(button, last);
    if (!last || shown_ || !clear || !clear->activeInHierarchy()) return;
    clearFor += mg::Time::unscaledDeltaTime();
    if (clearFor >= delay) Show();
}

}  // namespace game
