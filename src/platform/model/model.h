// Models: shaped, rigged and animated things read from glTF 2.0 binary files (.glb) under assets/models/. A model
// is an asset by name (its path below assets/models without ".glb", or an alias from assets/models.json); a
// MeshRenderer names it. Its nodes become child objects of the renderer's object with their own names (see
// model_nodes.h), its animations become clips "MODEL/ANIMATION" that play on an Animation as "ANIMATION".
//
// Space: glTF is right-handed, the engine left-handed (x right, y up, z forward). The reader mirrors x, so a model
// that faces +z in its file faces +z in the game and keeps its own left and right; triangles are turned back to
// counter-clockwise seen from outside, as the renderer expects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/mat4.h"
#include "platform/math.h"

namespace mg {

struct ModelVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
    float r, g, b, a;           // COLOR_0, white without one
    std::uint8_t joints[4];     // indices into the skin's joints
    std::uint8_t weights[4];    // 0..255, summing to 255 (all 0 for an unskinned primitive)
};

struct ModelPrimitive {
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
    int material = -1;                   // -1: the default material
    bool skinned = false;
    Vec3 min, max;                       // bounds of the positions (of the rest pose when skinned)
};

struct ModelMesh {
    std::string name;
    std::vector<ModelPrimitive> primitives;
};

enum class AlphaMode : std::uint8_t { Opaque, Mask, Blend };

struct ModelMaterial {
    std::string name;
    Color baseColor;
    int baseTexture = -1;   // index into textures
    float metallic = 1, roughness = 1;
    Vec3 emissive;          // emissiveFactor (times the emissive texture's mean colour when there is one)
    AlphaMode alphaMode = AlphaMode::Opaque;
    float alphaCutoff = 0.5f;
    bool doubleSided = false;
};

struct ModelTexture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, top row first
    // Sampler, as OpenGL enums (glTF uses the same numbers).
    int minFilter = 9987, magFilter = 9729;  // linear mipmap linear, linear
    int wrapS = 10497, wrapT = 10497;        // repeat
};

struct ModelSkin {
    std::vector<int> joints;             // node indices
    std::vector<Mat4> inverseBind;  // one per joint
};

struct ModelNode {
    std::string name;   // unique among its siblings; never contains "/"
    int parent = -1;    // index of an earlier node; -1: a root of the model
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    int mesh = -1;
    int skin = -1;
    std::string path;   // "Root/Spine/Head" below the model's object
};

// Most joints one skin may have (the renderer's joint matrix array).
constexpr int kMaxModelJoints = 48;

struct Model : Asset {
    std::string file;                   // "models/mouse.glb", as messages name it
    std::vector<ModelNode> nodes;       // parents before their children
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelTexture> textures;
    std::vector<ModelSkin> skins;
    std::vector<std::unique_ptr<AnimClip>> clips;  // named "MODEL/ANIMATION"
    Vec3 min, max;                      // bounds of the whole model in its rest pose
    int triangles = 0;

    // A file that could not be read stays a model by name, drawn as a placeholder: `error` says why.
    bool broken = false;
    DataError error;
    mutable bool reported = false;  // the refusal was logged

    const ModelNode* Node(const std::string& name) const;
    // A clip by the animation's own name. A broken model answers every name with an empty clip, so the scenes
    // that name its clips still load and show the placeholder.
    const AnimClip* Clip(const std::string& animation) const;

private:
    mutable std::vector<std::unique_ptr<AnimClip>> standIns_;
};

// Reads a .glb file. A broken or unsupported file gives false and `err` with the file, the place in it
// ("accessors[2]", "nodes[4].children[1]") and the problem; `out` is then left broken.
bool ReadModelFile(const std::string& path, const std::string& shownName, Model& out, DataError& err);
bool ReadModelBytes(const std::vector<unsigned char>& bytes, const std::string& shownName, Model& out, DataError& err);

}  // namespace mg
