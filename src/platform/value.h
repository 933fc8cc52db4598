// A loosely typed value: what a declared field holds, as the scene loader writes it and the console reads it.
#pragma once

#include <string>
#include <variant>

#include "platform/math.h"

namespace mg {

class GameObject;
class Behaviour;
struct Asset;

using Value = std::variant<std::monostate, bool, int, float, std::string, Vec3, Color, GameObject*, Behaviour*,
                           const Asset*>;

// Numbers in shortest round-trip form, true/false, strings in double quotes, vectors as x,y,z.
std::string FormatValue(const Value& v);
// Reads a number as a double when the value is numeric or boolean.
bool AsNumber(const Value& v, double& out);

}  // namespace mg
