#include "core/BarOverHead.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/model/model.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace game {

namespace {
bool Below(const mg::GameObject* o, const mg::GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}
}  // namespace

void BarOverHead::Describe(mg::TypeBuilder<BarOverHead>& t) { t.field("gap", &BarOverHead::gap); }

BarOverHead* BarOverHead::Of(const mg::GameObject* creature) {
    return creature ? creature->GetComponentInChildren<BarOverHead>() : nullptr;
}

void BarOverHead::Start() {
    const mg::GameObject* self = gameObject();
    const mg::GameObject* creature = self->parent();
    if (!creature) return;
    const mg::Engine& engine = *self->engine();
    // The creature's bounds in its own space, from every model it draws but the bar's quads.
    const mg::Vec3 cs = creature->worldScale();
    const mg::Quat toLocal = creature->rotation().Inverse();
    mg::Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    std::vector<mg::MeshRenderer*> meshes;
    creature->GetComponentsInChildren<mg::MeshRenderer>(meshes, true);
    for (const mg::MeshRenderer* mr : meshes) {
        const mg::GameObject* g = mr->gameObject();
        if (Below(g, self)) {
            const float up = g->parent() == self ? std::fabs(g->localPosition.y * self->worldScale().y) : 0;
            halfHeight_ = std::max(halfHeight_, up + std::fabs(g->worldScale().y) * 0.5f);
            continue;
        }
        const mg::Model* m = engine.assets.FindModel(mr->mesh);
        if (!m) continue;
        const mg::Vec3 s = g->worldScale();
        for (int k = 0; k < 8; ++k) {
            const mg::Vec3 c{k & 1 ? m->max.x : m->min.x, k & 2 ? m->max.y : m->min.y, k & 4 ? m->max.z : m->min.z};
            const mg::Vec3 w = g->position() + g->rotation() * mg::Vec3{c.x * s.x, c.y * s.y, c.z * s.z};
            mg::Vec3 l = toLocal * (w - creature->position());
            l = {l.x / cs.x, l.y / cs.y, l.z / cs.z};
            lo = {std::min(lo.x, l.x), std::min(lo.y, l.y), std::min(lo.z, l.z)};
            hi = {std::max(hi.x, l.x), std::max(hi.y, l.y), std::max(hi.z, l.z)};
        }
    }
    if (hi.x < lo.x) return;  // nothing drawn: the bar keeps its own place
    rest_ = self->localPosition;
    // The head: the front of the bounds, as long as the body is wide, their whole height.
    const float length = std::min(hi.x - lo.x, hi.z - lo.z);
    head_ = {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, hi.z - length * 0.5f};
    half_ = {(hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f, length * 0.5f};
    measured_ = true;
}

mg::Vec3 BarOverHead::Place() const {
    const mg::GameObject* creature = gameObject()->parent();
    const mg::Camera* cam = mg::Camera::Current();
    if (!measured_ || !creature || !cam) return gameObject()->position();
    const mg::GameObject* eye = cam->gameObject();
    const mg::Vec3 from = eye->position(), up = eye->up(), ahead = eye->forward();
    const mg::Vec3 cs = creature->worldScale();
    const mg::Quat turn = creature->rotation();
    auto world = [&](mg::Vec3 local) {
        return creature->position() + turn * mg::Vec3{local.x * cs.x, local.y * cs.y, local.z * cs.z};
    };
    const mg::Vec3 rest = world(rest_);
    const float depth = mg::Dot(rest - from, ahead);
    if (depth < 1e-3f) return rest;
    // How high the head's top stands on the screen, as a height up the view at the bar's own depth.
    float top = -1e9f;
    for (int k = 0; k < 8; ++k) {
        const mg::Vec3 c = world({head_.x + (k & 1 ? half_.x : -half_.x), head_.y + (k & 2 ? half_.y : -half_.y),
                                  head_.z + (k & 4 ? half_.z : -half_.z)});
        const float d = mg::Dot(c - from, ahead);
        if (d > 1e-3f) top = std::max(top, mg::Dot(c - from, up) / d * depth);
    }
    // The bar rises from its own place only as far as its lower edge must to clear the head.
    const float lift = std::max(0.0f, top + gap + halfHeight_ - mg::Dot(rest - from, up));
    return rest + up * lift;
}

mg::Vec3 BarOverHead::Top() const {
    const mg::Camera* cam = mg::Camera::Current();
    return Place() + (cam ? cam->gameObject()->up() : mg::Vec3{0, 1, 0}) * halfHeight_;
}

void BarOverHead::LateUpdate() {
    if (measured_) gameObject()->SetPosition(Place());
}

}  // namespace game
