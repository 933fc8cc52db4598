/*
 * Compares positions each frame instead of waiting for a trigger, and switches its own object off
 * after paying into both the balance and the visit's count.
 */
#include "objectives/CoinPickup.h"

#include <cmath>

#include "core/progress_keys.h"
#include "core/tags.h"
#include "level/GamePlay.h"
#include "platform/engine.h"

namespace game {

void CoinPickup::Describe(mg::TypeBuilder<CoinPickup>& t) {
    t.field("value", &CoinPickup::value).field("radius", &CoinPickup::radius);
}

void CoinPickup::Update() {
    if (GamePlay::Outcome != GamePlay::kOpen || GamePlay::flagTimer != 1) return;
    auto& e = mg::Engine::Current();
    const mg::GameObject* player = e.FindWithTag(kPlayerTag);
    if (!player) return;
    mg::Vec3 d = player->position() - gameObject()->position();
    // Height is tested apart and then dropped: 0.3 and 0.4 across the floor make 0.5, within the
    // default radius.
    if (std::fabs(d.y) > 1) return;
    d.y = 0;
    if (d.Length() > radius) return;
    coins::AddTo(keys::Score, value);
    GamePlay::CoinsFound = coins::Add(GamePlay::CoinsFound, value);
    gameObject()->SetActive(false);
}

}  // namespace game
