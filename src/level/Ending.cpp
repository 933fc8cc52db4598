#include "level/Ending.h"

#include "core/progress_keys.h"
#include "level/ClearSummary.h"
#include "level/GamePlay.h"
#include "level/NextLevel.h"
#include "menu/EndingPanel.h"
#include "menu/MenuGui.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/time.h"
#include "platform/ui/ui.h"

namespace game {

// Each frame shows the home button only on the last level and, once the clear panel has been up
// for the delay, calls Show. The button's op reaches the same Show, which passes the visit's stars
// and coins to the ending panel and loads the menu.
void Ending::Describe(mg::TypeBuilder<Ending>& t) {
    t.field("button", &Ending::button)
        .field("clear", &Ending::clear)
        .field("delay", &Ending::delay)
        .field("clearFor", &Ending::clearFor)
        .op("GoHome", &Ending::Show);
}

// Without a NextLevel component beside it, the level does not count as the last.
bool Ending::IsLastLevel() const {
    const auto* next = gameObject()->GetComponent<NextLevel>();
    return next && !next->HasNext();
}

void Ending::Show() {
    // The button and the timer both lead here, and only the first call may start the load.
    if (!IsLastLevel() || shown_) return;
    shown_ = true;
    int stars = 0;
    if (const auto* play = gameObject()->GetComponent<GamePlay>())
        for (const mg::GameObject* s : play->stars) stars += s && s->activeSelf() ? 1 : 0;
    const auto* summary = gameObject()->GetComponent<ClearSummary>();
    // The stars and coins are handed over before the load, as they are read from this scene's
    // components.
    EndingPanel::Visit(stars, summary ? summary->coinsEarned : 0);
    mg::Time::SetTimeScale(1);
    MenuGui::number = MenuGui::kPanelEnding;
    mg::Engine::Current().LoadSceneAsync(build::MenuName);
}

void Ending::Update() {
    const bool last = IsLastLevel();
    mg::SetActive(button, last);
    if (!last || shown_ || !clear || !clear->activeInHierarchy()) return;
    if (mg::ModalLayer::Root()) return;  // a full-screen ad is up: the clear panel waits beneath it
    clearFor += mg::Time::unscaledDeltaTime();
    if (clearFor >= delay) Show();
}

}  // namespace game
