// Something that walks its object with collisions (the physics' character controller), for the kits that steer a
// character without knowing how it moves: the on-screen joystick drives its target through this.
#pragma once

#include "platform/math.h"

namespace mg {

class CharacterMotor {
public:
    virtual ~CharacterMotor() = default;
    // True while the motor can move its object (switched on and part of a world).
    virtual bool CanMove() const = 0;
    // Moves by `motion` in world units now, with collisions.
    virtual int Move(Vec3 motion) = 0;
};

}  // namespace mg
