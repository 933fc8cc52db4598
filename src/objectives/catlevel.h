// The player's side of a cat level: walking into the finish volume (tagged "Finsh") takes the controls away at
// once and clears the level 3 s later. The finish is retagged on entry so it fires once.
#pragma once

#include "platform/behaviour.h"
#include "platform/physics/physics.h"

namespace game {

class catlevel : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<catlevel>& t);

    static constexpr float kClearDelay = 3;

    void ClearCall();  // the timed call "ClearCall", 3 s after the finish is entered

    void OnTriggerEnter(mg::Collider& other) override;
};

}  // namespace game
