// The shapes MeshRenderer names that are not model files: primitives ("cube", "sphere", "capsule", "cylinder",
// "plane", "quad", "cone") sized as scene files expect (a unit cube, a sphere of diameter 1, a capsule and cylinder
// 2 high and 1 wide, a 10 x 10 plane), and three props composed of them ("rock", "crate", "flag") that stand on
// their origin. Each vertex carries a colour: a shade of the material's colour, or a colour of its own (the flag's
// pole) that the material leaves alone. Creatures, items and the kit are model files (assets/models/).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/mat4.h"

namespace mg::gfx {

struct Vertex3D {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
    float r, g, b;
    float own;  // 1: the colour is the vertex's own; 0: it shades the material colour
};

// A part's colour: a shade of the material (own = false) or a fixed colour.
struct PartColor {
    float r = 1, g = 1, b = 1;
    bool own = false;
};

struct MeshData {
    std::vector<Vertex3D> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
    PartColor base{0.78f, 0.78f, 0.76f};  // the main colour when the renderer has no material
};

// Appends a primitive, transformed by `m`, in one colour.
void AddPrimitive(MeshData& mesh, const std::string& primitive, const Mat4& m, PartColor c, int detail = 16);

// The mesh for a MeshRenderer's name (case does not matter). Unknown names give a small neutral box and
// `known` false.
MeshData BuildMesh(const std::string& name, bool* known = nullptr);

// The names BuildMesh knows.
std::vector<std::string> MeshNames();

}  // namespace mg::gfx
