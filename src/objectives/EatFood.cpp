/*
 * Sets Consumer up for eating, where health comes per portion: three give 1.05, a full meter.
 */
#include "objectives/EatFood.h"

namespace game {

namespace {
const ConsumeRules kEatRules{"Food", 2.5f, true, 0, 0.35f, true, "eat", 0.4f};
}  // namespace

void EatFood::Describe(mg::TypeBuilder<EatFood>& t) { t.inherit<Consumer>(); }

EatFood::EatFood() : Consumer(kEatRules) {}

}  // namespace game
