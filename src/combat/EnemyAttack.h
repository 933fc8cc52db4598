// A hostile creature that stands still until the player comes near, then chases and bites. Its bite hurts the
// player and the female companion alike.
#pragma once

#include "combat/BiteAttacker.h"

namespace game {

class EnemyAttack : public BiteAttacker {
public:
    static void Describe(mg::TypeBuilder<EnemyAttack>& t);
    EnemyAttack();
};

}  // namespace game
