#include "combat/EnemyAttack.h"
#include "core/tags.h"

namespace game {

namespace {
// It rests and chases with its idle clip (its move clip is only set up at start), and does not wander.
const BiteRules kEnemyRules{&BiteAttacker::idleAnim, &BiteAttacker::idleAnim, {kPlayerTag, "Female"}, false};
}  // namespace

void EnemyAttack::Describe(mg::TypeBuilder<EnemyAttack>& t) { t.inherit<BiteAttacker>(); }

EnemyAttack::EnemyAttack() : BiteAttacker(kEnemyRules) {}

}  // namespace game
