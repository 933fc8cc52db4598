/*
 * Binds one fixed rule set to Consumer, which supplies all of a snack's behaviour.
 */
#include "objectives/EatSnack.h"

namespace game {

namespace {
const ConsumeRules kSnackRules{"Snack", 2, true, 0, 0.3f, true, "eat", 0.4f, false};
}  // namespace

void EatSnack::Describe(mg::TypeBuilder<EatSnack>& t) { t.inherit<Consumer>(); }

EatSnack::EatSnack() : Consumer(kSnackRules) {}

}  // namespace game
