// The drinking objective, on the player: water spots are trigger volumes tagged "Water". Health rises by 0.12 per
// second while the button is held, so one full portion can fill the meter from empty; the spot goes once a portion
// completes, its map marker with it at the end of the frame.
#pragma once

#include "objectives/Consumer.h"

namespace game {

class DrinkWater : public Consumer {
public:
    static void Describe(mg::TypeBuilder<DrinkWater>& t);
    DrinkWater();
};

}  // namespace game
