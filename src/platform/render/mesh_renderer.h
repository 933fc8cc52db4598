// What an object looks like: a mesh by name and a material. The window front end draws it.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace mg {

struct Material;

class MeshRenderer : public Behaviour {
public:
    static void Describe(TypeBuilder<MeshRenderer>& t);
    std::string mesh = "cube";  // a primitive or a model of the asset library
    Material* material = nullptr;
    // How it is drawn this frame, not where it is: `offset` moves the drawn mesh by a world vector (a knock that
    // leaves bodies and colliders where they are) and `flash` mixes its colour towards white (0 none, 1 white).
    Vec3 offset;
    float flash = 0;
    // A small prop the camera may see through: while it would hide the player a camera's SeeThrough draws it
    // only `fade` solid (1 solid; below 1 it is drawn see-through, after the solid things).
    bool seeThrough = false;
    float fade = 1;
};

}  // namespace mg
