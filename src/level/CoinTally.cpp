#include "level/CoinTally.h"

#include <string>

#include "level/GamePlay.h"
#include "platform/ui/ui.h"

namespace game {

// Rewrites the line each frame from the shared count of coins found, leaving it blank at zero.
void CoinTally::Describe(mg::TypeBuilder<CoinTally>& t) { t.field("text", &CoinTally::text); }

void CoinTally::Update() {
    if (!text) return;
    const int n = GamePlay::CoinsFound;
    text->text = n > 0 ? "+" + std::to_string(n) + " coins found" : "";
}

}  // namespace game
