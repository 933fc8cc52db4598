// How a button of the level selection shows its level: a lock while the level is closed, and a "play next"
// badge, gently pulsing, on the level to play next (the one after the last cleared, until it is cleared), in the
// place under the number its stars will take; a cleared level's stars show through MenuGui. One on each level
// button.
#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"

namespace game {

class LevelButtonLook : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<LevelButtonLook>& t);

    int level = 1;                 // the level the button opens (build index)
    mg::Ref<mg::GameObject> lock;  // shown while the level is closed
    mg::Ref<mg::GameObject> next;  // shown on the level to play next

    // The level's state from the progress store: open (level 1, or the one before it cleared), cleared (rated).
    static bool IsOpen(int level);
    static bool IsCleared(int level);
    // The level to play next: the one after the last cleared, among `count` levels; 0 once every level is cleared.
    static int NextToPlay(int count);

    void Update() override;
};

}  // namespace game
