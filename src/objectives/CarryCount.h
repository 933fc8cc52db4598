// The counter of a carry level's deliveries on the HUD: "<caption> N/M" (e.g. "Twigs 1/4"), N the items dropped at
// the delivery point so far, plus "+1" while the mouse carries one. It reads the player's carry component.
#pragma once

#include <string>

#include "platform/behaviour.h"

namespace mg {
class Text;
}

namespace game {

class CarryCount : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<CarryCount>& t);

    mg::Ref<mg::Text> label;
    std::string caption = "Twigs";
    int of = 4;  // the deliveries the level asks for

    void Update() override;
};

}  // namespace game
