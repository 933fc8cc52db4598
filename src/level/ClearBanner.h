// The "Cleared!" banner: the moment a level visit is decided cleared (the last creature bitten, the finish
// reached, the health bar full, the mate fed) it pops up over the game with a short chime, so the player knows at
// once that the goal is met; it goes when the clear panel comes, after the level's delay. It counts real time, so
// the pop is the same under the slow motion of a kill.
#pragma once

#include "platform/behaviour.h"

namespace game {

class ClearBanner : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<ClearBanner>& t);

    static constexpr float kPopTime = 0.25f;   // seconds the banner takes to settle from its pop
    static constexpr float kPopScale = 1.6f;   // how large it starts

    mg::Ref<mg::GameObject> banner;  // shown from the decision to the panel
    mg::Ref<mg::GameObject> panel;   // the clear panel; the banner goes when it shows
    float shownFor = 0;              // real time since the banner came up (console-readable)

    void Start() override;
    void Update() override;

private:
    bool shown_ = false;  // this visit's banner has come up
};

}  // namespace game
