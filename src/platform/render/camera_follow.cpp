#include "platform/render/camera_follow.h"

#include <cmath>

#include "platform/engine.h"

namespace mg {

void CameraFollow::Describe(TypeBuilder<CameraFollow>& t) {
    t.field("target", &CameraFollow::target)
        .field("targetTag", &CameraFollow::targetTag)
        .field("distance", &CameraFollow::distance)
        .field("height", &CameraFollow::height)
        .field("lookHeight", &CameraFollow::lookHeight)
        .field("smoothing", &CameraFollow::smoothing)
        .op("Snap", &CameraFollow::Snap);
}

GameObject* CameraFollow::Target() const {
    if (target && target->activeInHierarchy()) return target;
    return targetTag.empty() ? nullptr : Engine::Current().FindWithTag(targetTag);
}

void CameraFollow::Snap() {
    placed_ = false;
    LateUpdate();
}

void CameraFollow::LateUpdate() {
    GameObject* t = Target();
    if (!t) return;
    GameObject* self = gameObject();
    Vec3 back = t->forward();
    back.y = 0;
    back = back.Length() > 1e-4f ? back.Normalized() : Vec3{0, 0, 1};
    Vec3 goal = t->position() - back * distance + Vec3{0, height, 0};
    // Real frame time: the camera keeps gliding smoothly under a slow-motion kill camera too.
    float dt = Time::unscaledDeltaTime();
    if (!placed_ || smoothing <= 0) {
        self->SetPosition(goal);
        placed_ = true;
    } else {
        self->SetPosition(Lerp(self->position(), goal, 1.0f - std::exp(-smoothing * dt)));
    }
    self->SetRotation(LookRotation(t->position() + Vec3{0, lookHeight, 0} - self->position()));
}

}  // namespace mg
