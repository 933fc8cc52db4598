// Fuzz target: the input as a model file (.glb), read as the game reads its models. A file that is taken must hold
// what the reader promises the renderer and the animation: every index within its primitive's vertices, whole
// triangles, skin weights summing to 255, each node's parent an earlier node, textures of their stated size.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/model/model.h"

namespace {
void Broken(const char* what) {
    std::fprintf(stderr, "gltf: a model was read with %s\n", what);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    mg::Model model;
    mg::DataError err;
    if (!mg::ReadModelBytes(bytes, "fuzz.glb", model, err)) {
        if (!model.broken || err.Message().empty()) Broken("a refusal that says nothing");
        return 0;
    }
    for (const auto& mesh : model.meshes)
        for (const auto& p : mesh.primitives) {
            if (p.indices.size() % 3) Broken("a part of a triangle");
            if (p.material < -1 || p.material >= static_cast<int>(model.materials.size())) Broken("no such material");
            for (std::uint32_t i : p.indices)
                if (i >= p.vertices.size()) Broken("an index past its vertices");
            for (const auto& v : p.vertices) {
                const int sum = v.weights[0] + v.weights[1] + v.weights[2] + v.weights[3];
                if (p.skinned ? sum != 255 : sum != 0) Broken("skin weights that do not sum up");
            }
        }
    for (std::size_t n = 0; n < model.nodes.size(); ++n)
        if (model.nodes[n].parent >= static_cast<int>(n)) Broken("a parent after its child");
    for (const auto& m : model.materials)
        if (m.baseTexture < -1 || m.baseTexture >= static_cast<int>(model.textures.size())) Broken("no such texture");
    for (const auto& t : model.textures)
        if (t.width <= 0 || t.height <= 0 ||
            t.rgba.size() != static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4)
            Broken("a texture of another size than it says");
    return 0;
}
