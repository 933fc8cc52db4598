// A prop turning about the world vertical at 60 degrees per second.
#pragma once

#include "platform/behaviour.h"

namespace game {

class RingRotate : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<RingRotate>&) {}

    static constexpr float kDegreesPerSecond = 60;

    void Update() override;
};

}  // namespace game
