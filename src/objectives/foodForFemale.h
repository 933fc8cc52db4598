// Feeding the female: the mouse carries food to her. Each delivery fills a quarter of her bar, and a full bar
// clears the level 3 s later.
#pragma once

#include "objectives/CarryDeliver.h"

namespace game {

class foodForFemale : public CarryDeliver {
public:
    static void Describe(mg::TypeBuilder<foodForFemale>& t);

    static inline int BranchesCount = 0;  // deliveries this level, reset when the component starts

    foodForFemale();

private:
    static const CarryRules kRules;
};

}  // namespace game
