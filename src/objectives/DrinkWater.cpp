/*
 * Sets Consumer up for drinking, where health comes with time: 10 s at 0.12 offers 1.2.
 */
#include "objectives/DrinkWater.h"

namespace game {

namespace {
const ConsumeRules kDrinkRules{"Water", 10, false, 0.12f, 0, false, "drink", 0.5f};
}  // namespace

void DrinkWater::Describe(mg::TypeBuilder<DrinkWater>& t) { t.inherit<Consumer>(); }

DrinkWater::DrinkWater() : Consumer(kDrinkRules) {}

}  // namespace game
