// Nest building: the mouse carries nest material to the nest. Four deliveries open the finish, and walking into
// the finish clears the level 3 s later.
#pragma once

#include "objectives/CarryDeliver.h"

namespace game {

class BranchesColect : public CarryDeliver {
public:
    static void Describe(mg::TypeBuilder<BranchesColect>& t);

    static inline int BranchesCount = 0;  // deliveries this level, reset when the component starts

    BranchesColect();

private:
    static const CarryRules kRules;
};

}  // namespace game
