// The eating objective, on the player: food items are trigger volumes tagged "Food". A completed portion gives
// 0.35 of the health meter at once, and the eaten item leaves the map with it.
#pragma once

#include "objectives/Consumer.h"

namespace game {

class EatFood : public Consumer {
public:
    static void Describe(mg::TypeBuilder<EatFood>& t);
    EatFood();
};

}  // namespace game
