/*
 * Keeps one list of enabled cameras shared by all engines, picks from it the camera an engine
 * shows, and projects world points to pixels. OnEnable appends and OnDisable removes, so list
 * order matches stamp order and the lookups walk backwards to meet the newest first. The list
 * holds raw pointers, so a camera must be disabled before it is destroyed.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace mg {

namespace {
// Every live camera of every engine, in enable order.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> live;
    return live;
}
std::uint64_t g_enableCounter = 0;
}  // namespace

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("minHorizontalFov", &Camera::minHorizontalFov)
        .field("near", &Camera::nearClip)
        .field("far", &Camera::farClip)
        .field("depth", &Camera::depth)
        .field("main", &Camera::main)
        .field("sky", &Camera::sky)
        .field("fogColor", &Camera::fogColor)
        .field("fogStart", &Camera::fogStart)
        .field("fogEnd", &Camera::fogEnd);
}

float Camera::VerticalFov(float aspect) const {
    constexpr float kRad = 0.017453292519943295f;
    if (minHorizontalFov <= 0 || aspect <= 0) return fieldOfView;
    // Dividing the half-width tangent by the aspect gives the half-height tangent: 90 degrees at
    // aspect 0.5 needs 2 * atan(1 / 0.5), about 127. The 170 cap keeps the half angle short of 90,
    // where the tangent blows up.
    const float needed = 2 * std::atan(std::tan(std::min(minHorizontalFov, 170.0f) * 0.5f * kRad) / aspect) / kRad;
    return std::max(fieldOfView, needed);
}

bool Camera::isMain() const { return main || gameObject()->tag() == "MainCamera"; }

void Camera::OnEnable() {
    // Incremented before use, so stamp 0 means never enabled.
    stamp_ = ++g_enableCounter;
    LiveCameras().push_back(this);
}

void Camera::OnDisable() { std::erase(LiveCameras(), this); }

std::vector<Camera*> Camera::Live(const Engine& engine) {
    std::vector<Camera*> out;
    for (auto* c : LiveCameras())
        if (c->gameObject()->engine() == &engine) out.push_back(c);
    return out;
}

Camera* Camera::Main(const Engine& engine) {
    auto& live = LiveCameras();
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if ((*it)->gameObject()->engine() == &engine && (*it)->isMain()) return *it;
    return nullptr;
}

Camera* Camera::Current(const Engine& engine) {
    // The list is in enable order: the last live non-main camera is the newest.
    auto& live = LiveCameras();
    for (auto it = live.rbegin(); it != live.rend(); ++it)
        if ((*it)->gameObject()->engine() == &engine && !(*it)->isMain()) return *it;
    return Main(engine);
}

Camera* Camera::Main() {
    auto* e = Engine::CurrentOrNull();
    return e ? Main(*e) : nullptr;
}

Camera* Camera::Current() {
    auto* e = Engine::CurrentOrNull();
    return e ? Current(*e) : nullptr;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const GameObject* go = gameObject();
    Vec3 local = go->rotation().Inverse() * (world - go->position());
    float z = local.z;
    float w = screenWidth, h = screenHeight;
    // Pixels per unit of x/z and y/z at the vertical field of view.
    float f = 0.5f * h / std::tan(VerticalFov(w / std::max(h, 1.0f)) * 0.5f * 0.017453292519943295f);
    // Avoids dividing by a depth near zero; the centre is only a placeholder.
    if (std::fabs(z) < 1e-6f) return {w * 0.5f, h * 0.5f, z};
    // With z negative both offsets flip sign, so callers must check z before trusting x and y. At
    // 1280x720 and 60 degrees, local (1, 0, 10) lands about 62 pixels right of centre.
    return {w * 0.5f + local.x / z * f, h * 0.5f + local.y / z * f, z};
}

}  // namespace mg
