/*
 * Multiplies the frame's turn onto the left of the rotation, which keeps the axis vertical for a
 * tilted prop.
 */
#include "objectives/RingRotate.h"

#include "platform/engine.h"
#include "platform/object.h"

namespace game {

void RingRotate::Update() {
    mg::GameObject* self = gameObject();
    const mg::Quat turn = mg::Quat::AngleAxis(kDegreesPerSecond * mg::Time::deltaTime(), mg::Vec3{0, 1, 0});
    self->SetRotation(turn * self->rotation());
}

}  // namespace game
