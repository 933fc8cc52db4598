#include "platform/render/camera_follow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine.h"
#include "platform/geometry.h"

namespace mg {

void CameraFollow::Describe(TypeBuilder<CameraFollow>& t) {
    t.field("target", &CameraFollow::target)
        .field("targetTag", &CameraFollow::targetTag)
        .field("distance", &CameraFollow::distance)
        .field("height", &CameraFollow::height)
        .field("lookHeight", &CameraFollow::lookHeight)
        .field("smoothing", &CameraFollow::smoothing)
        .field("pullMargin", &CameraFollow::pullMargin)
        .field("minDistance", &CameraFollow::minDistance)
        .field("probeRadius", &CameraFollow::probeRadius)
        .field("pullSmoothing", &CameraFollow::pullSmoothing)
        .field("pulledDistance", &CameraFollow::pulledDistance)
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

namespace {

bool InHierarchyOf(const GameObject* go, const GameObject* root) {
    for (; go; go = go->parent())
        if (go == root) return true;
    return false;
}

// Something that moves by itself (a body, a character) or belongs to the followed object never blocks the view.
bool Fixed(const SolidHit& hit, const GameObject* target) {
    if (!hit.object || hit.moves) return false;
    return !InHierarchyOf(hit.object, target);
}

}  // namespace

float CameraFollow::ClearDistance(Vec3 from, Vec3 dir, float length, GameObject* target, float* ceiling) const {
    // The view is wider than a line: besides the middle ray, four rays fan out to `probeRadius` around the camera's
    // place, so a leg just beside the camera counts too.
    Vec3 side = Cross(dir, Vec3{0, 1, 0});
    side = side.Length() > 1e-4f ? side.Normalized() : Vec3{1, 0, 0};
    Vec3 up = Cross(side, dir);
    float top = 0;
    float clear = ClearAlong(from, dir, length, target, ceiling ? ceiling : &top);
    if (probeRadius <= 0 || length < 1e-3f) return clear;
    for (Vec3 off : {side, side * -1.0f, up, up * -1.0f}) {
        Vec3 to = from + dir * length + off * probeRadius;
        Vec3 d = to - from;
        float l = d.Length();
        // Along the fanned ray, the share of the way that is clear is the share the camera may go.
        float top = 0;  // a top above one of them is not in the way either
        clear = std::min(clear, ClearAlong(from, d * (1.0f / l), l, target, &top) / l * length);
    }
    return std::max(clear, std::min(minDistance, length));
}

float CameraFollow::ClearAlong(Vec3 from, Vec3 dir, float length, GameObject* target, float* ceiling) const {
    // Rays stop at the first solid: passing what does not count means casting again just beyond it.
    constexpr int kMaxSkips = 6;
    constexpr float kSkip = 0.02f;
    SolidRays* rays = Engine::Current().system<SolidRays>();
    if (!rays) return length;  // no physics: nothing is in the way
    float travelled = 0;
    for (int i = 0; i < kMaxSkips; ++i) {
        SolidHit hit;
        float reach = length + pullMargin - travelled;
        if (reach <= 0 || !rays->CastSolid(from + dir * travelled, dir, reach, hit)) return length;
        float at = travelled + hit.distance;
        if (Fixed(hit, target)) {
            if (ceiling && hit.normal.y < -0.7f && hit.point.y > from.y) {
                *ceiling = hit.point.y;
                return length;
            }
            return std::clamp(at - pullMargin, std::min(minDistance, length), length);
        }
        travelled = at + kSkip;
    }
    return length;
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
    rig_ = !placed_ || smoothing <= 0 ? goal : Lerp(rig_, goal, 1.0f - std::exp(-smoothing * dt));

    Vec3 look = t->position() + Vec3{0, lookHeight, 0};
    Vec3 wanted = rig_;
    float ceiling = std::numeric_limits<float>::infinity();
    Vec3 dir = wanted - look;
    float length = dir.Length();
    dir = length > 1e-4f ? dir * (1.0f / length) : back * -1.0f;
    float clear = ClearDistance(look, dir, length, t, &ceiling);
    if (ceiling < wanted.y + pullMargin) {
        // Under a top: drop the camera below it (not below the look point) and look for a clear way there.
        wanted.y = std::max(look.y, ceiling - pullMargin);
        dir = wanted - look;
        length = dir.Length();
        dir = length > 1e-4f ? dir * (1.0f / length) : back * -1.0f;
        clear = ClearDistance(look, dir, length, t, nullptr);
    }
    if (!placed_ || clear < pulledDistance) {
        pulledDistance = clear;  // in at once: never a frame behind a leg
    } else {
        pulledDistance += (clear - pulledDistance) * (1.0f - std::exp(-pullSmoothing * dt));
    }
    placed_ = true;
    self->SetPosition(look + dir * std::min(pulledDistance, length));
    self->SetRotation(LookRotation(look - self->position()));
}

}  // namespace mg
