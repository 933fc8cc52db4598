/*
 * Pushes a struck creature's model away from the blow and back while a flash fades. Struck only
 * sets the direction and the two timers; LateUpdate runs them down and Apply writes the result to
 * the renderers, so the object's own position is never changed.
 */
#include "combat/HitReaction.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/render/mesh_renderer.h"

namespace game {

void HitReaction::Describe(mg::TypeBuilder<HitReaction>& t) {
    t.field("model", &HitReaction::model)
        .field("knockDistance", &HitReaction::knockDistance)
        .field("knockTime", &HitReaction::knockTime)
        .field("flashTime", &HitReaction::flashTime)
        .op("Knock", &HitReaction::Knock);
}

void HitReaction::Struck(mg::Vec3 from) {
    mg::Vec3 away = gameObject()->position() - from;
    away.y = 0;
    // A blow from the creature's own spot has no direction, so it is knocked straight back.
    direction_ = away.Length() > 1e-4f ? away.Normalized() : gameObject()->forward() * -1.0f;
    knockLeft_ = knockTime;
    flashLeft_ = flashTime;
}

void HitReaction::Knock() { Struck(gameObject()->position() + gameObject()->forward()); }

void HitReaction::LateUpdate() {
    // The frame in which the last timer reaches zero still gets through and writes zero offset and
    // flash, leaving the model at rest.
    if (knockLeft_ <= 0 && flashLeft_ <= 0) return;
    const float dt = mg::Time::deltaTime();
    knockLeft_ = std::max(0.0f, knockLeft_ - dt);
    flashLeft_ = std::max(0.0f, flashLeft_ - dt);
    // Out fast and back: the knock peaks early in its time.
    const float t = knockTime > 0 ? 1 - knockLeft_ / knockTime : 1;
    // The square root brings the peak forward: at t = 0.25 the sine is at pi / 2, a full push, and
    // the remaining three quarters bring the model back.
    const float push = knockLeft_ > 0 ? std::sin(3.14159265f * std::sqrt(t)) : 0;
    Apply(direction_ * (knockDistance * push), flashTime > 0 ? flashLeft_ / flashTime : 0);
}

void HitReaction::Apply(mg::Vec3 offset, float flash) {
    if (!model) return;
    std::vector<mg::MeshRenderer*> renderers;
    model->GetComponentsInChildren(renderers, true);
    for (auto* r : renderers) {
        r->offset = offset;
        r->flash = flash;
    }
}

}  // namespace game
