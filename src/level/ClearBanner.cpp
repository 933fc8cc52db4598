#include "level/ClearBanner.h"

#include <algorithm>

#include "core/SoundCues.h"
#include "level/GamePlay.h"
#include "platform/engine.h"
#include "platform/time.h"

namespace game {

// Waits for the shared outcome to turn cleared, then shows the banner once, shrinks it to its own
// size and hides it when the panel is up. Start must run first, as it hides the banner and rearms
// the latch.
void ClearBanner::Describe(mg::TypeBuilder<ClearBanner>& t) {
    t.field("banner", &ClearBanner::banner).field("panel", &ClearBanner::panel).field("shownFor", &ClearBanner::shownFor);
}

void ClearBanner::Start() {
    mg::SetActive(banner, false);
    shown_ = false;
}

void ClearBanner::Update() {
    if (!banner) return;
    const bool panelUp = panel && panel->activeSelf();
    if (!shown_ && GamePlay::Outcome == GamePlay::kCleared && !panelUp) {
        // Latched, so the banner does not pop again once the panel has hidden it.
        shown_ = true;
        shownFor = 0;
        banner->SetActive(true);
        SoundCues::Cue("cleared");
    }
    if (!banner->activeSelf()) return;
    if (panelUp) {
        banner->SetActive(false);
        return;
    }
    shownFor += mg::Time::unscaledDeltaTime();
    const float k = std::clamp(shownFor / kPopTime, 0.0f, 1.0f);
    // Eases out: quick at first, settling at its own size.
    const float s = 1 + (kPopScale - 1) * (1 - k) * (1 - k);
    // Halfway through the pop k is 0.5, so the scale is 1 + 0.6 * 0.25 = 1.15.
    banner->localScale = {s, s, 1};
}

}  // namespace game
