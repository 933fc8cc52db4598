/*
 * Configures CarryDeliver with rules that point at this class's own static delivery counter, and
 * exposes the inherited carried object and bar to scenes as PlayerFood and Femalebar.
 */
#include "objectives/foodForFemale.h"

#include "platform/ui/ui.h"

namespace game {

const CarryRules foodForFemale::kRules{&foodForFemale::BranchesCount, false, true, true};

foodForFemale::foodForFemale() : CarryDeliver(kRules) {}

void foodForFemale::Describe(mg::TypeBuilder<foodForFemale>& t) {
    t.inherit<CarryDeliver>()
        .field<mg::Ref<mg::GameObject>>("PlayerFood", &foodForFemale::carried)
        .field<mg::Ref<mg::Image>>("Femalebar", &foodForFemale::Femalebar)
        .static_field("BranchesCount", &foodForFemale::BranchesCount);
}

}  // namespace game
