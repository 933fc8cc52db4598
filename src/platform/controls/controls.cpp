/*
 * Answers axis queries for the on-screen joystick from the engine's input, and keeps a speed for
 * each of its two axes. Axis gives a deflection and AxisSpeed the rate that goes with it; the two
 * are not combined here. The attack button only carries its switches.
 */
#include "platform/controls/controls.h"

#include <algorithm>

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
    // The name is checked before the switch, so an unknown axis is logged even while the joystick
    // is deactivated.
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
    // Unlike SetAxisSpeed, an unknown name is not logged.
    return 0;
}

void AttackButton::Describe(TypeBuilder<AttackButton>& t) {
    t.field("visible", &AttackButton::visible).field("activated", &AttackButton::activated);
}

}  // namespace mg
