#include "platform/controls/controls.h"

#include <algorithm>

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
    if (!motor || !motor->CanMove()) return;
    float turn = Axis("Horizontal"), forward = Axis("Vertical");
    if (turn != 0) t->SetRotation(Quat::AngleAxis(horizontalSpeed * turn * dt, {0, 1, 0}) * t->rotation());
    if (forward != 0) {
        Vec3 f = t->forward();
        f.y = 0;
        f = f.Normalized();
        if (f.Length() > 0.5f) motor->Move(f * (verticalSpeed * forward * dt));
    }
}

void Joystick::OnEnable() {
    Engine* e = gameObject()->engine();
    if (e && !e->system<ControlsSystem>()) e->AddSystem(std::make_unique<ControlsSystem>());
}

void ControlsSystem::LateFrame(Engine& engine, float dt) {
    if (dt <= 0) return;
    const TypeInfo* type = Registry::Get().Find<Joystick>();
    joysticks_.clear();
    engine.ForEachObject([&](GameObject* o) {
        if (!o->activeInHierarchy()) return true;
        for (auto& c : o->components())
            if (type ? &c->type() == type : dynamic_cast<Joystick*>(c.get()) != nullptr)
                joysticks_.push_back(static_cast<Joystick*>(c.get()));
        return true;
    });
    for (Joystick* j : joysticks_) j->Drive(dt);
}

void AttackButton::Describe(TypeBuilder<AttackButton>& t) {
    t.field("visible", &AttackButton::visible).field("activated", &AttackButton::activated);
}

}  // namespace mg
