// The on-screen controls kit: a joystick with named axes and an attack button, each with a visible and an
// activated switch. The joystick's axes read the held input ("Horizontal", "Vertical"); the physics layer moves
// its target with them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"

namespace mg {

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
};

class AttackButton : public Behaviour {
public:
    static void Describe(TypeBuilder<AttackButton>& t);
    bool visible = true;
    bool activated = true;
};

}  // namespace mg
