/*
 * Turns held input into motion of a target object. Enabled joysticks register with the engine's
 * ControlsSystem, which calls Drive on them in LateFrame; Drive reads both axes, turns the target,
 * then walks it through its CharacterMotor. Registration is by raw pointer, so OnDisable must run
 * before a joystick is freed.
 */
#include "platform/controls/controls.h"

#include <algorithm>
#include <unordered_map>

#include "platform/character_motor.h"
#include "platform/engine.h"

namespace mg {

namespace {
bool KnownAxis(std::string_view name) { return name == "Horizontal" || name == "Vertical"; }
}  // namespace

void Joystick::Describe(TypeBuilder<Joystick>& t) {
    t.field("visible", &Joystick::visible)
        .field("activated", &Joystick::activated)
        .field("target", &Joystick::target)
        .field("horizontalSpeed", &Joystick::horizontalSpeed)
        .field("verticalSpeed", &Joystick::verticalSpeed);
}

float Joystick::Axis(std::string_view name) const {
    auto& e = Engine::Current();
    if (!KnownAxis(name)) {
        e.device.Log(LogLevel::Warning, "joystick has no axis \"" + std::string(name) + "\"");
        return 0;
    }
    if (!activated) return 0;
    return std::clamp(e.input.Axis(name), -1.0f, 1.0f);
}

void Joystick::SetAxisSpeed(std::string_view name, float speed) {
    if (name == "Horizontal") horizontalSpeed = speed;
    else if (name == "Vertical") verticalSpeed = speed;
    else Engine::Current().device.Log(LogLevel::Warning, "joystick has no axis \"" + std::string(name) + "\"");
}

float Joystick::AxisSpeed(std::string_view name) const {
    if (name == "Horizontal") return horizontalSpeed;
    if (name == "Vertical") return verticalSpeed;
    return 0;
}

void Joystick::Drive(float dt) {
    GameObject* t = target;
    if (!isActiveAndEnabled() || !t || t->destroyed() || !t->activeInHierarchy()) return;
    auto* motor = t->GetComponent<CharacterMotor>();
    // Without a motor able to move, the target does not turn either.
    if (!motor || !motor->CanMove()) return;
    float turn = Axis("Horizontal"), forward = Axis("Vertical");
    // Multiplying on the left turns about the world's up axis. At speed 90, half deflection and dt
    // 0.02, the step is 0.9 degrees.
    if (turn != 0) t->SetRotation(Quat::AngleAxis(horizontalSpeed * turn * dt, {0, 1, 0}) * t->rotation());
    if (forward != 0) {
        // Read after the turn, so the step follows the new heading. Dropping y and normalizing
        // keeps the speed level when the target is tilted.
        Vec3 f = t->forward();
        f.y = 0;
        f = f.Normalized();
        // Skips the walk when the target faces straight up or down and no horizontal direction
        // remains.
        if (f.Length() > 0.5f) motor->Move(f * (verticalSpeed * forward * dt));
    }
}

void Joystick::OnEnable() {
    Engine* e = gameObject()->engine();
    if (!e) return;
    system_ = e->system<ControlsSystem>();
    if (!system_) {
        auto owned = std::make_unique<ControlsSystem>();
        // The pointer is taken before ownership moves to the engine.
        system_ = owned.get();
        e->AddSystem(std::move(owned));
    }
    system_->Add(*this);
}

void Joystick::OnDisable() {
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}

void ControlsSystem::Add(Joystick& j) {
    if (std::find(enabled_.begin(), enabled_.end(), &j) == enabled_.end()) enabled_.push_back(&j);
}

void ControlsSystem::Remove(Joystick& j) { std::erase(enabled_, &j); }

void ControlsSystem::LateFrame(Engine& engine, float dt) {
    // No time passes on a paused frame, so nothing is driven.
    if (dt <= 0 || enabled_.empty()) return;
    // In the objects' search order, as a walk of the scene would find them; a joystick switched off by another's
    // drive is passed over.
    if (enabled_.size() > 1) {
        // Numbers the objects in visiting order, once per frame, so the sort need not search the
        // scene at each comparison.
        std::unordered_map<const GameObject*, std::size_t> order;
        std::size_t n = 0;
        engine.ForEachObject([&](GameObject* o) { return order.emplace(o, n++), true; });
        std::stable_sort(enabled_.begin(), enabled_.end(), [&](const Joystick* a, const Joystick* b) {
            return order[a->gameObject()] < order[b->gameObject()];
        });
    }
    driving_ = enabled_;
    // Iterates over a copy because a drive may change enabled_. The search compares addresses
    // only, so a joystick removed meanwhile is skipped without being dereferenced; one added
    // meanwhile waits for the next frame.
    for (Joystick* j : driving_)
        if (std::find(enabled_.begin(), enabled_.end(), j) != enabled_.end()) j->Drive(dt);
}

void AttackButton::Describe(TypeBuilder<AttackButton>& t) {
    t.field("visible", &AttackButton::visible).field("activated", &AttackButton::activated);
}

}  // namespace mg
