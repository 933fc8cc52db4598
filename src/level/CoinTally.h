// The clear panel's line for the coins the mouse found lying in the level ("+10 coins found"); empty on a visit
// that found none.
#pragma once

#include "platform/behaviour.h"

namespace mg {
class Text;
}

namespace game {

class CoinTally : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<CoinTally>& t);

    mg::Ref<mg::Text> text;

    void Update() override;
};

}  // namespace game
