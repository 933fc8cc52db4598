// Points the player at what the level wants next: the mouth's load goes to the delivery point; an open finish
// (a cat level's mouse hole, the nest level's once it opens) comes first; otherwise the nearest food, water,
// nest material or creature. Each frame it marks the target on the minimap and turns an arrow on the screen
// towards it: held at the screen's edge while the target is out of view, hovering over it while in view.
#pragma once

#include "platform/behaviour.h"

namespace mg {
class Minimap;
class ScreenArrow;
}  // namespace mg

namespace game {

class TargetPointer : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<TargetPointer>& t);

    mg::Ref<mg::ScreenArrow> arrow;
    mg::Ref<mg::Minimap> map;
    mg::Ref<mg::GameObject> carried;  // the player's carried item (shown while carrying), if the level has one
    float margin = 0.07f;             // how far from the screen's edge the arrow stays, share of the screen
    mg::Ref<mg::GameObject> target;   // chosen this frame (console-readable)

    void LateUpdate() override;

private:
    mg::GameObject* Choose(const mg::GameObject& player) const;
};

}  // namespace game
