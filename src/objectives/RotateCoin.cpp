#include "objectives/RotateCoin.h"

#include "platform/engine.h"
#include "platform/object.h"

namespace game {

void RotateCoin::Describe(mg::TypeBuilder<RotateCoin>& t) { t.field("RotateSpeed", &RotateCoin::RotateSpeed); }

// The axis is the object's world up direction, its components read in the object's own frame: the plain vertical
// axis for a coin that is only turned about it.
void RotateCoin::Spin(float degrees) const {
    mg::GameObject* self = gameObject();
    self->Rotate(self->up(), degrees);
}

void RotateCoin::Start() { Spin(mg::Engine::Current().device.RandomRange(0.0f, 360.0f)); }

void RotateCoin::Update() { Spin(RotateSpeed * 360 * mg::Time::deltaTime()); }

}  // namespace game
