#include "level/ClearSummary.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/progress_keys.h"
#include "level/GamePlay.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/ui/ui.h"

namespace game {

// Compares the stored coin balance with the last frame's to add up what the visit earned, and
// writes the texts each frame from that sum, the shared kill count and the sibling GamePlay's
// timer.
void ClearSummary::Describe(mg::TypeBuilder<ClearSummary>& t) {
    t.field("earned", &ClearSummary::earned)
        .field("kills", &ClearSummary::kills)
        .field("timeLeft", &ClearSummary::timeLeft)
        .field("coinsEarned", &ClearSummary::coinsEarned);
}

std::string ClearSummary::EarnedText(int coins) { return "+" + std::to_string(std::max(coins, 0)) + " coins"; }

std::string ClearSummary::KillsText(int kills) { return "Kills: " + std::to_string(std::max(kills, 0)); }

std::string ClearSummary::TimeLeftText(float seconds) {
    // Whole seconds, rounded up while any time is left: the clock's last second still shows as 0:01.
    const double s = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, 5999.0) : 0.0;
    // The small subtraction absorbs float noise: 5.00005 shows 5, not 6, while 64.2 becomes 65 and
    // reads 1:05. The clamp above caps the display at 99:59.
    const int whole = static_cast<int>(std::ceil(s - 1e-4));
    const int sec = whole % 60;
    return "Time left " + std::to_string(whole / 60) + ":" + (sec < 10 ? "0" : "") + std::to_string(sec);
}

void ClearSummary::Start() {
    // Coins held before the visit form the baseline and are not counted as earned.
    balance_ = mg::Prefs::GetInt(keys::Score);
    coinsEarned = 0;
}

void ClearSummary::Update() {
    const int now = mg::Prefs::GetInt(keys::Score);
    if (now > balance_)
        coinsEarned = static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(coinsEarned) + now - balance_));
    // Follows falls as well, so a later rise counts in full: 500, 600, 500, 550 earns 150.
    balance_ = now;
    if (earned) earned->text = EarnedText(coinsEarned);
    if (kills) kills->text = KillsText(GamePlay::KillsCount);
    if (timeLeft)
        if (const auto* play = gameObject()->GetComponent<GamePlay>()) timeLeft->text = TimeLeftText(play->Timer);
}

}  // namespace game
