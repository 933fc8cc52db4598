// Each of the six mice has a look of its own beyond its coat: its ears and tail drawn bigger or smaller, and an
// accessory of its own (a scarf, glasses, a hat...). The accessories are children of the mouse's model, placed
// where they sit on the model at rest; at start the character's one is shown and moved under the joint it goes
// with (the head, the chest) so it follows the animation, and the ears and tail take the character's scale.
// `character` -1 takes the character chosen in the menu (the level's player, as its coat); the showcase sets each
// mouse's own.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"

namespace game {

class MouseLook : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<MouseLook>& t);

    int character = -1;
    std::vector<mg::Ref<mg::GameObject>> accessories;  // index = character; none for a mouse without one
    std::vector<mg::Ref<mg::GameObject>> attachTo;     // the joint each accessory follows (index = character)
    std::vector<float> earScale;                       // index = character; 1 where missing
    std::vector<float> tailScale;
    std::vector<mg::Ref<mg::GameObject>> ears;         // the ear joints
    mg::Ref<mg::GameObject> tail;                      // the tail's first joint

    int Chosen() const;  // the character this mouse wears

    void Start() override;
};

}  // namespace game
