/*
 * Sets the shared carry loop up for nest building: deliveries open the finish, with the bar and
 * the early marker removal switched off.
 */
#include "objectives/BranchesColect.h"

#include "platform/ui/ui.h"

namespace game {

// Takes the counter's address, so the base class counts straight into BranchesCount.
const CarryRules BranchesColect::kRules{&BranchesColect::BranchesCount, true, false, false};

BranchesColect::BranchesColect() : CarryDeliver(kRules) {}

void BranchesColect::Describe(mg::TypeBuilder<BranchesColect>& t) {
    t.inherit<CarryDeliver>()
        .field<mg::Ref<mg::GameObject>>("PlayerBranche", &BranchesColect::carried)
        .field<mg::Ref<mg::GameObject>>("finishpoint", &BranchesColect::finishpoint)
        .field<mg::Ref<mg::GameObject>>("FinishColl", &BranchesColect::FinishColl)
        .static_field("BranchesCount", &BranchesColect::BranchesCount);
}

}  // namespace game
