// A coin lying in a level: when the mouse runs over it, it pays `value` coins at once (the balance's rise is
// heard as "coins") and goes; the coins found in a visit are counted for the clear panel
// (GamePlay::CoinsFound). Only while the visit is still being played.
#pragma once

#include "platform/behaviour.h"

namespace game {

class CoinPickup : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<CoinPickup>& t);

    int value = 5;        // coins it pays
    float radius = 0.6f;  // how near (across the floor) the mouse's middle must come

    void Update() override;
};

}  // namespace game
