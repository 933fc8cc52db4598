// The on-screen controls kit: a joystick with named axes and an attack button, each with a visible and an
// activated switch. The joystick's axes read the held input ("Horizontal", "Vertical") and drive its target:
// "Vertical" walks the target's character (its CharacterMotor) forward at verticalSpeed x axis units per second,
// "Horizontal" turns the target about the world's up axis at horizontalSpeed x axis degrees per second. The
// ControlsSystem drives every joystick once a frame, after the late updates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/engine.h"

namespace mg {

class ControlsSystem;

class Joystick : public Behaviour {
public:
    static void Describe(TypeBuilder<Joystick>& t);

    bool visible = true;    // drawn
    bool activated = true;  // answers to input
    Ref<GameObject> target;  // the object it drives
    float horizontalSpeed = 90;  // "Horizontal": degrees per second of turn at full deflection
    float verticalSpeed = 5;     // "Vertical": units per second forward at full deflection

    // The axis value, -1..1; 0 while deactivated. An unknown axis reads 0 and logs a warning.
    float Axis(std::string_view name) const;
    void SetAxisSpeed(std::string_view name, float speed);
    float AxisSpeed(std::string_view name) const;

    // Turns and walks the target by the axes over `dt` seconds (what the ControlsSystem calls each frame).
    void Drive(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    ControlsSystem* system_ = nullptr;  // the one it is registered with while enabled
};

class AttackButton : public Behaviour {
public:
    static void Describe(TypeBuilder<AttackButton>& t);
    bool visible = true;
    bool activated = true;
};

// Drives the joysticks at the end of each frame. Boot adds it after the physics system; an engine without one gets
// it from its first joystick switched on.
class ControlsSystem : public EngineSystem {
public:
    void LateFrame(Engine& engine, float dt) override;
    // The joysticks enabled on active objects: each registers itself while enabled.
    void Add(Joystick& j);
    void Remove(Joystick& j);

private:
    std::vector<Joystick*> enabled_;
    std::vector<Joystick*> driving_;  // this frame's, so that a drive may switch joysticks on or off
};

}  // namespace mg
