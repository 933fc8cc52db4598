// Snacks on the fight levels, on the player: crumbs tagged "Snack" lie on the way between the fights; holding the
// eat button on one for 2 s gives 0.3 of the health meter back and takes the crumb away. Unlike the eating
// levels' food, a full meter does not clear the level (the rats are still to be beaten), and the level's pointer
// keeps showing the creatures: a snack is a help the player chooses to stop for, not the goal.
#pragma once

#include "objectives/Consumer.h"

namespace game {

class EatSnack : public Consumer {
public:
    static void Describe(mg::TypeBuilder<EatSnack>& t);
    EatSnack();
};

}  // namespace game
