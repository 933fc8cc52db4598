/*
 * Eases the fade of marked meshes according to whether they block the view. LateUpdate builds two
 * body points from the tagged target, InTheWay clips the sight lines against the model's box, and
 * fade moves towards the answer. Without a target, marked meshes glide back to 1.
 */
#include "platform/see_through.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/model/model.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace mg {

void SeeThrough::Describe(TypeBuilder<SeeThrough>& t) {
    t.field("targetTag", &SeeThrough::targetTag)
        .field("shown", &SeeThrough::shown)
        .field("fadeSpeed", &SeeThrough::fadeSpeed)
        .field("bodyLow", &SeeThrough::bodyLow)
        .field("bodyHigh", &SeeThrough::bodyHigh);
}

namespace {

// Whether the segment a-b (in the box's space) meets the box lo-hi.
bool SegmentMeetsBox(Vec3 a, Vec3 b, Vec3 lo, Vec3 hi) {
    // The stretch of the segment inside the slabs checked so far; starting at 0 to 1 rules out
    // hits beyond either end.
    float t0 = 0, t1 = 1;
    const float from[3] = {a.x, a.y, a.z}, d[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
    for (int k = 0; k < 3; ++k) {
        // Parallel to these faces: no usable division, so the start alone decides.
        if (std::fabs(d[k]) < 1e-6f) {
            if (from[k] < l[k] || from[k] > h[k]) return false;
            continue;
        }
        // Where the segment crosses this axis's two faces: going from 0 to 10 past faces at 4 and
        // 6 gives 0.4 and 0.6.
        float u = (l[k] - from[k]) / d[k], v = (h[k] - from[k]) / d[k];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

bool SeeThrough::InTheWay(const MeshRenderer& mr, Vec3 eye, const Vec3* body, int points) {
    const GameObject* o = mr.gameObject();
    const Model* model = o->engine() ? o->engine()->assets.FindModel(mr.mesh) : nullptr;
    if (!model || model->broken) return false;
    // Into the model's own space, where its box is square to the axes.
    const Vec3 s = o->worldScale();
    // Guards the division by scale below; a flattened prop never counts as hiding.
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f || std::fabs(s.z) < 1e-6f) return false;
    const Quat toLocal = o->rotation().Inverse();
    const Vec3 origin = o->position() + mr.offset;
    auto local = [&](Vec3 w) {
        const Vec3 l = toLocal * (w - origin);
        return Vec3{l.x / s.x, l.y / s.y, l.z / s.z};
    };
    const Vec3 e = local(eye);
    for (int k = 0; k < points; ++k)
        if (SegmentMeetsBox(e, local(body[k]), model->min, model->max)) return true;
    return false;
}

void SeeThrough::LateUpdate() {
    Engine& engine = Engine::Current();
    const GameObject* self = gameObject();
    const GameObject* target = targetTag.empty() ? nullptr : engine.FindWithTag(targetTag);
    // Share of the remaining gap closed this frame: speed 6 over 0.1 s gives about 0.45, taking
    // fade from 1 to about 0.68 when shown is 0.3.
    const float step = fadeSpeed <= 0 ? 1.0f : 1.0f - std::exp(-fadeSpeed * Time::unscaledDeltaTime());
    const Vec3 eye = self->position();
    Vec3 body[2];
    if (target) {
        const Vec3 up = target->up();
        body[0] = target->position() + up * bodyLow;
        body[1] = target->position() + up * bodyHigh;
    }
    const float least = std::clamp(shown, 0.0f, 1.0f);
    for (MeshRenderer* mr : engine.FindObjectsOfType<MeshRenderer>()) {
        if (!mr->seeThrough) continue;
        const bool hides = target && InTheWay(*mr, eye, body, 2);
        const float want = hides ? least : 1.0f;
        mr->fade += (want - mr->fade) * step;
        // Easing only approaches its goal; without this snap a clear prop would linger just below
        // 1.
        if (std::fabs(mr->fade - want) < 1e-3f) mr->fade = want;
    }
}

}  // namespace mg
