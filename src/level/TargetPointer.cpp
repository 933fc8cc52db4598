#include "level/TargetPointer.h"

#include <algorithm>
#include <cmath>

#include "core/BarOverHead.h"
#include "core/tags.h"
#include "platform/engine.h"
#include "platform/minimap/minimap.h"
#include "platform/render/camera.h"

namespace game {

namespace {
// What a level asks the mouse to reach, by tag, in the order they are looked for.
constexpr std::string_view kDelivery = "Out";
constexpr std::string_view kFinish = "Finsh";
constexpr std::string_view kGoals[] = {"Food", "Water", "branches", kEnemyTag};

mg::GameObject* Nearest(const std::vector<mg::GameObject*>& list, mg::Vec3 from) {
    mg::GameObject* best = nullptr;
    float bestD = 0;
    for (auto* o : list) {
        mg::Vec3 d = o->position() - from;
        float dd = d.x * d.x + d.z * d.z;
        if (!best || dd < bestD) best = o, bestD = dd;
    }
    return best;
}
}  // namespace

void TargetPointer::Describe(mg::TypeBuilder<TargetPointer>& t) {
    t.field("arrow", &TargetPointer::arrow)
        .field("map", &TargetPointer::map)
        .field("carried", &TargetPointer::carried)
        .field("margin", &TargetPointer::margin)
        .field("target", &TargetPointer::target);
}

mg::GameObject* TargetPointer::Choose(const mg::GameObject& player) const {
    mg::Engine& e = *gameObject()->engine();
    mg::Vec3 at = player.position();
    if (carried && carried->activeInHierarchy())
        if (auto* out = Nearest(e.ObjectsWithTag(kDelivery), at)) return out;
    if (auto* finish = Nearest(e.ObjectsWithTag(kFinish), at)) return finish;
    for (auto tag : kGoals)
        if (auto* o = Nearest(e.ObjectsWithTag(tag), at)) return o;
    return nullptr;
}

void TargetPointer::LateUpdate() {
    mg::Engine& e = *gameObject()->engine();
    mg::GameObject* player = e.FindWithTag(kPlayerTag);
    target = player ? Choose(*player) : nullptr;
    if (map) {
        map->hasTarget = target != nullptr;
        if (target) map->targetPosition = target->position();
    }
    if (!arrow) return;
    mg::Camera* cam = mg::Camera::Current(e);
    arrow->visible = target && cam;
    if (!arrow->visible) return;
    // Where the target is on the screen (0..1 from the bottom-left), seen from the camera now.
    // A creature showing its health bar is pointed at over the bar; anything else a little above its feet.
    const BarOverHead* bar = BarOverHead::Of(target);
    mg::Vec3 s = cam->WorldToScreenPoint(bar ? bar->Top() : target->position() + mg::Vec3{0, 0.6f, 0});
    float w = mg::Camera::screenWidth, h = mg::Camera::screenHeight;
    float x = s.x / w, y = s.y / h;
    bool ahead = s.z > 0.1f;
    if (ahead && x > margin && x < 1 - margin && y > margin && y < 1 - margin) {
        // In view: hover over it, pointing down at it, a share of the screen's shorter side above it (a share of
        // the height would stand it far above on an upright phone); just over a bar's top.
        const float above = (bar ? 0.011f : 0.06f) * std::min(w, h) / std::max(h, 1.0f);
        arrow->position = {x, std::min(y + above, 1 - margin), 0};
        arrow->angle = -90;
        return;
    }
    // Out of view: from the screen's middle towards it (behind the camera the picture is mirrored), held at the
    // edge, pointing outwards.
    float dx = (x - 0.5f) * w, dy = (y - 0.5f) * h;
    if (!ahead) dx = -dx, dy = -dy;
    if (std::fabs(dx) < 1e-3f && std::fabs(dy) < 1e-3f) dy = -1;
    float k = std::min((0.5f - margin) * w / std::max(std::fabs(dx), 1e-3f), (0.5f - margin) * h / std::max(std::fabs(dy), 1e-3f));
    arrow->position = {0.5f + dx * k / w, 0.5f + dy * k / h, 0};
    arrow->angle = std::atan2(dy, dx) * 57.29578f;
}

}  // namespace game
