// Removes its object 2 s after the object's first frame, whatever the frame rate.
#pragma once

#include "platform/behaviour.h"

namespace game {

class Destroy : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<Destroy>&) {}

    static constexpr float kLifetime = 2;

    void Update() override;
};

}  // namespace game
