// What an object looks like: a mesh by name and a material. The window front end draws it.
#pragma once

#include <string>

#include "platform/behaviour.h"

namespace mg {

struct Material;

class MeshRenderer : public Behaviour {
public:
    static void Describe(TypeBuilder<MeshRenderer>& t);
    std::string mesh = "cube";  // a primitive or a model of the asset library
    Material* material = nullptr;
};

}  // namespace mg
