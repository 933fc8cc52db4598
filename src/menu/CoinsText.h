// A text that shows the coin balance, refreshed every frame (the roster's balance beside its prices).
#pragma once

#include "platform/behaviour.h"

namespace game {

class CoinsText : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<CoinsText>& t);
    void Update() override;
};

}  // namespace game
