#include "platform/gfx/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/gfx/draw2d.h"
#include "platform/gfx/gl.h"
#include "platform/gfx/meshes.h"
#include "platform/gfx/textures.h"
#include "platform/model/model.h"
#include "platform/model/model_nodes.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tags.h"
#include "platform/ui/ui.h"

namespace mg::gfx {

using namespace gl;

namespace {

constexpr std::size_t kNodeCachePrune = 4096;  // model renderers remembered before those gone are let go

// The software rasteriser the game must run on shades every pixel on the CPU, so the work is put where there are
// fewest of them: light and fog are worked out per vertex (exact for flat ground under a directional sun; fog
// follows the depth in front of the eye, which varies linearly across a triangle) and folded into one colour, so
// an untextured pixel only copies what it is given. Variants are compiled on first use for textured, alpha-masked,
// skinned (joint matrices blended per vertex) and instanced (the model matrix and colour per instance) drawing,
// since the rasteriser runs every branch of a shader. Creatures and props get a soft round shadow on the ground
// under them instead of a shadow map (a second pass over every caster and a depth lookup per pixel).
const char* kVertex = R"(
in vec3 a_pos;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_color;
#ifdef SKINNED
in vec4 a_joints;
in vec4 a_weights;
uniform mat4 u_joints[JOINTS];
#endif
#ifdef INSTANCED
in vec4 a_i0;
in vec4 a_i1;
in vec4 a_i2;
in vec4 a_i3;
in vec4 a_icolor;
in vec4 a_iemissive;
#else
uniform mat4 u_model;
uniform vec4 u_color;
uniform vec3 u_emissive;
#endif
uniform mat4 u_viewProj;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec3 u_eye;
uniform vec3 u_eyeForward;
uniform vec3 u_fogColor;
uniform vec2 u_fog;
out vec4 v_mul;
#ifdef TEXTURED
uniform int u_uvMode;
out vec3 v_add;
out vec2 v_uv;
#endif
void main() {
#ifdef INSTANCED
    mat4 model = mat4(a_i0, a_i1, a_i2, a_i3);
    vec4 color = a_icolor;
    vec3 emissive = a_iemissive.rgb;
#else
    mat4 model = u_model;
    vec4 color = u_color;
    vec3 emissive = u_emissive;
#endif
#ifdef SKINNED
    // Joint matrices are in world space already.
    model = a_weights.x * u_joints[int(a_joints.x)] + a_weights.y * u_joints[int(a_joints.y)] +
            a_weights.z * u_joints[int(a_joints.z)] + a_weights.w * u_joints[int(a_joints.w)];
#endif
    vec4 wp = model * vec4(a_pos, 1.0);
    vec3 n = normalize(mat3(model) * a_normal);
    vec3 base = mix(color.rgb * a_color.rgb, a_color.rgb, a_color.a);
    vec3 ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
    float direct = max(dot(n, -u_lightDir), 0.0);
    float fog = clamp((dot(wp.xyz - u_eye, u_eyeForward) - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
    vec3 lit = base * (ambient + u_lightColor * direct);
    vec3 add = emissive * (1.0 - fog) + u_fogColor * fog;
#ifdef TEXTURED
    v_mul = vec4(lit * (1.0 - fog), color.a);
    v_add = add;
    if (u_uvMode == 0) {
        v_uv = a_uv;
    } else {
        // A generated pattern: mapped on the plane the surface faces most, in the world (1) or on the model (2).
        vec3 p = u_uvMode == 1 ? wp.xyz * 0.5 : a_pos * 4.0;
        vec3 an = abs(u_uvMode == 1 ? n : a_normal);
        v_uv = an.y > max(an.x, an.z) ? p.xz : (an.x > an.z ? p.zy : p.xy);
    }
#else
    v_mul = vec4(lit * (1.0 - fog) + add, color.a);
#endif
    gl_Position = u_viewProj * wp;
}
)";

const char* kFragment = R"(
in vec4 v_mul;
#ifdef TEXTURED
in vec3 v_add;
in vec2 v_uv;
uniform sampler2D u_tex;
#endif
#ifdef MASKED
uniform float u_cutoff;
#endif
out vec4 o_color;
void main() {
#ifdef TEXTURED
    vec4 t = texture(u_tex, v_uv);
#ifdef MASKED
    if (t.a * v_mul.a < u_cutoff) discard;
#endif
    o_color = vec4(v_mul.rgb * t.rgb + v_add, v_mul.a * t.a);
#else
    o_color = v_mul;
#endif
}
)";

// Ground shadows: an ellipse per caster (centre and fade, then its two half axes on the ground), darkest in the
// middle.
const char* kBlobVertex = R"(in vec2 a_corner;
in vec4 a_centre;
in vec4 a_axes;
uniform mat4 u_viewProj;
out vec3 v_spot;
void main() {
    vec3 wp = a_centre.xyz + vec3(a_axes.x, 0.0, a_axes.y) * a_corner.x + vec3(a_axes.z, 0.0, a_axes.w) * a_corner.y;
    v_spot = vec3(a_corner, a_centre.w);
    gl_Position = u_viewProj * vec4(wp, 1.0);
}
)";

const char* kBlobFragment = R"(in vec3 v_spot;
out vec4 o_color;
void main() {
    float d = 1.0 - dot(v_spot.xy, v_spot.xy);
    o_color = vec4(0.0, 0.0, 0.0, clamp(d * 1.6, 0.0, 1.0) * v_spot.z);
}
)";

enum Variant { kTextured = 1, kMasked = 2, kSkinned = 4, kInstanced = 8, kVariants = 16 };

enum Attribute { aPos, aNormal, aUv, aColor, aJoints, aWeights, aI0, aI1, aI2, aI3, aIColor, aIEmissive };

struct GpuPrim {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    bool instancing = false;  // the instance attributes are switched on in its vertex array
};

struct GpuMesh {
    GpuPrim prim;
    Color base;
    bool flat = false;  // a plane or quad: the ground things stand on
    Vec3 centre;
    float radius = 0;
};

struct GpuModel {
    std::vector<std::vector<GpuPrim>> meshes;  // by mesh, by primitive
    std::vector<GLuint> textures;
    std::vector<char> mipmapped;  // by texture
};

// One draw: a primitive with its placement and look.
struct Item {
    const GpuPrim* prim;
    Mat4 model;
    Color color;
    Vec3 emissive;
    unsigned texture = 0;
    bool mipmapped = true;  // the texture has mip levels (the scene's patterns and images do; a model's may not)
    int uvMode = 0;      // 0: the mesh's coordinates, 1: a pattern in world space, 2: a pattern on the model
    bool doubleSided = false;
    bool masked = false;
    bool flat = false;
    float cutoff = 0.5f;
    int joints = -1;     // first joint matrix in the frame's pool; -1: not skinned
    int jointCount = 0;
    const ModelPrimitive* source = nullptr;  // a skinned primitive's own vertices, to skin on the CPU
    std::size_t posed = 0;                   // where its posed vertices start in the frame's stream
    float depth = 0;
};

struct Blob {
    float centre[4];
    float axes[4];
};

struct Instance {
    float model[16];
    float color[4];
    float emissive[4];
};

// The order of `names` is the priority: a later name is tried only if the earlier ones found
// nothing.
GameObject* FindNamed(const Engine& e, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (auto* o = e.FindByName(n, false)) return o;
    return nullptr;
}

// World scale of an object: the product of the local scales up the hierarchy.
Vec3 LossyScale(const GameObject* o) {
    Vec3 s{1, 1, 1};
    for (; o; o = o->parent()) s = Scale(s, o->localScale);
    return s;
}

float MaxScale(const Mat4& m) {
    auto len = [&](int c) { return std::sqrt(m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c)); };
    return std::max({len(0), len(1), len(2)});
}

// The six planes of the view volume (inside: dot(n, p) + d >= 0), from the combined matrix.
struct Frustum {
    float p[6][4];
    explicit Frustum(const Mat4& vp) {
        for (int i = 0; i < 6; ++i) {
            int row = i / 2;
            float sign = i % 2 ? -1.0f : 1.0f;
            float l = 0;
            for (int c = 0; c < 4; ++c) {
                p[i][c] = vp.at(3, c) + sign * vp.at(row, c);
                if (c < 3) l += p[i][c] * p[i][c];
            }
            l = std::sqrt(l);
            for (int c = 0; c < 4; ++c) p[i][c] /= l > 0 ? l : 1;
        }
    }
    bool Sees(Vec3 c, float r) const {
        for (auto& q : p)
            if (q[0] * c.x + q[1] * c.y + q[2] * c.z + q[3] < -r) return false;
        return true;
    }
};

// White mixed into a colour by a hit flash (0 none, 1 white).
Color Flashed(Color c, float flash) {
    if (!(flash > 0)) return c;
    const float k = std::min(flash, 1.0f);
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}

}  // namespace

SceneLight FindLight(const Engine& e) {
    SceneLight l;
    if (auto* light = Light::Current(e)) {
        l.direction = light->gameObject()->forward();
        l.color = light->color;
        l.skyAmbient = light->skyAmbient;
        l.groundAmbient = light->groundAmbient;
    } else if (auto* sun = FindNamed(e, {"Directional Light", "Sun"})) {
        l.direction = sun->forward();
    }
    l.direction = l.direction.Length() > 1e-6f ? l.direction.Normalized() : Vec3{0, -1, 0};
    return l;
}

CameraView FindCamera(const Engine& e) {
    CameraView v;
    if (auto* c = Camera::Current(e)) {
        const GameObject* o = c->gameObject();
        Quat q = o->rotation();
        v.eye = o->position();
        v.forward = q * Vec3{0, 0, 1};
        v.up = q * Vec3{0, 1, 0};
        v.fov = std::clamp(c->VerticalFov(Camera::screenWidth / std::max(Camera::screenHeight, 1.0f)), 5.0f, 170.0f);
        v.nearZ = std::max(c->nearClip, 0.01f);
        v.farZ = std::max(c->farClip, v.nearZ + 1);
        const Camera* look = Camera::Main(e) ? Camera::Main(e) : c;
        v.sky = look->sky;
        v.fogColor = look->fogColor;
        v.fogStart = std::max(look->fogStart, 0.0f);
        v.fogEnd = std::max(look->fogEnd, v.fogStart + 0.01f);
        v.fogEnd = std::min(v.fogEnd, v.farZ);
        v.fogStart = std::min(v.fogStart, v.fogEnd * 0.5f);
        v.source = CameraView::Source::Camera;
        return v;
    }
    if (auto* cam = e.FindWithTag("MainCamera")) {
        Quat q = cam->rotation();
        v.eye = cam->position();
        v.forward = q * Vec3{0, 0, 1};
        v.up = q * Vec3{0, 1, 0};
        v.source = CameraView::Source::Tagged;
        return v;
    }
    if (auto* player = e.FindWithTag(kPlayerTag)) {
        Vec3 p = player->position(), f = player->forward();
        f.y = 0;
        f = f.Length() > 1e-4f ? f.Normalized() : Vec3{0, 0, 1};
        Vec3 target = p + Vec3{0, 0.8f, 0};
        v.eye = p - f * 5.5f + Vec3{0, 3.2f, 0};
        v.forward = (target - v.eye).Normalized();
        v.source = CameraView::Source::Player;
        return v;
    }
    v.forward = (Vec3{0, 0, 0} - v.eye).Normalized();
    return v;
}

struct SceneRenderer::Impl {
    // A compiled variant of the scene shader and where its settings go.
    struct Program {
        GLuint id = 0;
        bool tried = false;
        std::uint64_t frame = 0;  // the frame its per-frame settings were last given for
        GLint model, viewProj, color, emissive, tex, uvMode, cutoff, joints, lightDir, lightColor, skyAmbient,
            groundAmbient, eye, eyeForward, fogColor, fog;
    };
    Program programs[kVariants];
    GLuint blobProgram = 0, blobVao = 0, blobQuad = 0, blobInstances = 0;
    GLint blobViewProj = -1;
    GLuint instanceVbo = 0;
    bool plainSampling = false;
    GLuint plainSamplers[2] = {0, 0};  // plain sampling of a texture without and with mip levels
    // Skinning on the CPU: every skinned primitive's vertices posed in the world each frame into one stream
    // (place, normal, pattern coordinates: the colours stay in the primitive's own buffer), sent once, and each
    // drawn through a vertex array of its own that reads them with the primitive's indices.
    struct Posed {
        float px, py, pz, nx, ny, nz, u, v;
    };
    bool cpuSkinning = false;
    GLuint skinVbo = 0;
    std::map<const GpuPrim*, GLuint> skinVaos;
    std::vector<Posed> posed;
    std::map<std::string, GpuMesh> meshes;
    std::map<const Model*, GpuModel> models;
    // The node objects each model renderer showed last, by the renderer's handle (an address could be a new
    // renderer's once the old one is freed); emptied when the scenes are replaced, and of renderers gone when it
    // grows large within a scene.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<GameObject*>> nodeCache;
    std::uint64_t cacheGeneration = 0;
    std::vector<Item> opaque, transparent;
    std::vector<Mat4> jointPool;
    std::vector<Mat4> nodeWorld;
    std::vector<char> nodeLive;
    std::vector<Blob> blobs;
    std::vector<Instance> instances;
    std::vector<std::size_t> order;
    std::uint64_t frame = 0;

    // Per-frame settings, given to each variant the first time the frame uses it.
    Mat4 viewProj;
    Vec3 eye, eyeForward;
    CameraView cam;
    SceneLight light;

    const Program* Use(int variant) {
        Program& p = programs[variant];
        if (!p.tried) {
            p.tried = true;
            std::string head = "#define JOINTS " + std::to_string(kMaxModelJoints) + "\n";
            if (variant & kTextured) head += "#define TEXTURED\n";
            if (variant & kMasked) head += "#define MASKED\n";
            if (variant & kSkinned) head += "#define SKINNED\n";
            if (variant & kInstanced) head += "#define INSTANCED\n";
            std::string vs = head + kVertex, fs = head + kFragment, err;
            p.id = BuildProgram(vs.c_str(), fs.c_str(),
                                {"a_pos", "a_normal", "a_uv", "a_color", "a_joints", "a_weights", "a_i0", "a_i1", "a_i2",
                                 "a_i3", "a_icolor", "a_iemissive"},
                                err);
            auto loc = [&](const char* n) { return p.id ? glGetUniformLocation(p.id, n) : -1; };
            p.model = loc("u_model"), p.viewProj = loc("u_viewProj"), p.color = loc("u_color");
            p.emissive = loc("u_emissive"), p.tex = loc("u_tex"), p.uvMode = loc("u_uvMode"), p.cutoff = loc("u_cutoff");
            p.joints = loc("u_joints[0]"), p.lightDir = loc("u_lightDir"), p.lightColor = loc("u_lightColor");
            p.skyAmbient = loc("u_skyAmbient"), p.groundAmbient = loc("u_groundAmbient"), p.eye = loc("u_eye");
            p.eyeForward = loc("u_eyeForward"), p.fogColor = loc("u_fogColor"), p.fog = loc("u_fog");
        }
        if (!p.id) return variant ? Use(0) : nullptr;
        glUseProgram(p.id);
        if (p.frame != frame) {
            p.frame = frame;
            glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj.m);
            glUniform3f(p.lightDir, light.direction.x, light.direction.y, light.direction.z);
            glUniform3f(p.lightColor, light.color.r, light.color.g, light.color.b);
            glUniform3f(p.skyAmbient, light.skyAmbient.r, light.skyAmbient.g, light.skyAmbient.b);
            glUniform3f(p.groundAmbient, light.groundAmbient.r, light.groundAmbient.g, light.groundAmbient.b);
            glUniform3f(p.eye, eye.x, eye.y, eye.z);
            glUniform3f(p.eyeForward, eyeForward.x, eyeForward.y, eyeForward.z);
            glUniform3f(p.fogColor, cam.fogColor.r, cam.fogColor.g, cam.fogColor.b);
            glUniform2f(p.fog, cam.fogStart, cam.fogEnd);
            glUniform1i(p.tex, 0);
        }
        return &p;
    }

    static void Upload(GpuPrim& g, const void* vertices, std::size_t vertexBytes, const std::vector<std::uint32_t>& indices) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        g.count = static_cast<GLsizei>(indices.size());
    }

    static void Attribute(GLuint index, GLint size, GLenum type, GLboolean norm, GLsizei stride, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, norm, stride, reinterpret_cast<void*>(offset));
    }

    const GpuMesh& Mesh(const std::string& name) {
        if (auto it = meshes.find(name); it != meshes.end()) return it->second;
        MeshData d = BuildMesh(name);
        GpuMesh g;
        g.base = {d.base.r, d.base.g, d.base.b, 1};
        g.flat = name == "plane" || name == "quad" || name == "Plane" || name == "Quad";
        Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
        for (auto& v : d.vertices) {
            lo = {std::min(lo.x, v.px), std::min(lo.y, v.py), std::min(lo.z, v.pz)};
            hi = {std::max(hi.x, v.px), std::max(hi.y, v.py), std::max(hi.z, v.pz)};
        }
        if (!d.vertices.empty()) {
            g.centre = (lo + hi) * 0.5f;
            g.radius = (hi - lo).Length() * 0.5f;
        }
        Upload(g.prim, d.vertices.data(), d.vertices.size() * sizeof(Vertex3D), d.indices);
        const GLsizei stride = sizeof(Vertex3D);
        Attribute(aPos, 3, GL_FLOAT, GL_FALSE, stride, 0);
        Attribute(aNormal, 3, GL_FLOAT, GL_FALSE, stride, 3 * sizeof(float));
        Attribute(aUv, 2, GL_FLOAT, GL_FALSE, stride, 6 * sizeof(float));
        Attribute(aColor, 4, GL_FLOAT, GL_FALSE, stride, 8 * sizeof(float));
        glBindVertexArray(0);
        return meshes.emplace(name, g).first->second;
    }

    const GpuModel& ModelOnGpu(const Model& m) {
        if (auto it = models.find(&m); it != models.end()) return it->second;
        GpuModel g;
        for (auto& t : m.textures) {
            GLuint id = 0;
            glGenTextures(1, &id);
            glBindTexture(GL_TEXTURE_2D, id);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.minFilter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.magFilter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, t.wrapS);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, t.wrapT);
            const bool mips = t.minFilter != GL_NEAREST && t.minFilter != GL_LINEAR;
            if (mips) glGenerateMipmap(GL_TEXTURE_2D);
            g.textures.push_back(id);
            g.mipmapped.push_back(mips);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        for (auto& mesh : m.meshes) {
            std::vector<GpuPrim> prims;
            for (auto& p : mesh.primitives) {
                // The vertex colour shades the material's colour (the renderer's "own colour" flag off).
                std::vector<ModelVertex> vs = p.vertices;
                for (auto& v : vs) v.a = 0;
                GpuPrim gp;
                Upload(gp, vs.data(), vs.size() * sizeof(ModelVertex), p.indices);
                const GLsizei stride = sizeof(ModelVertex);
                Attribute(aPos, 3, GL_FLOAT, GL_FALSE, stride, offsetof(ModelVertex, px));
                Attribute(aNormal, 3, GL_FLOAT, GL_FALSE, stride, offsetof(ModelVertex, nx));
                Attribute(aUv, 2, GL_FLOAT, GL_FALSE, stride, offsetof(ModelVertex, u));
                Attribute(aColor, 4, GL_FLOAT, GL_FALSE, stride, offsetof(ModelVertex, r));
                if (p.skinned) {
                    Attribute(aJoints, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, offsetof(ModelVertex, joints));
                    Attribute(aWeights, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offsetof(ModelVertex, weights));
                }
                glBindVertexArray(0);
                prims.push_back(gp);
            }
            g.meshes.push_back(std::move(prims));
        }
        return models.emplace(&m, std::move(g)).first->second;
    }

    void Collect(const Engine& e, const Frustum& frustum, float pixelsPerUnit, TextureCache& textures);
    void CollectModel(const Model& model, const MeshRenderer& mr, const GameObject* host, const Frustum& frustum,
                      float pixelsPerUnit, TextureCache& textures);
    void DrawOpaque();
    void DrawOne(const Item& it);
    void DrawBlobs();

    // Poses a skinned primitive's vertices as the skinned shader would (joint matrices blended by the weights,
    // normals turned alike), with a pattern on the model worked out from the rest pose, at the end of the stream.
    void Pose(Item& it) {
        const auto& src = it.source->vertices;
        it.posed = posed.size();
        posed.resize(posed.size() + src.size());
        const Mat4* joints = &jointPool[static_cast<std::size_t>(it.joints)];
        for (std::size_t i = 0; i < src.size(); ++i) {
            const ModelVertex& v = src[i];
            Mat4 m;
            for (float& f : m.m) f = 0;
            for (int k = 0; k < 4; ++k) {
                if (v.weights[k] == 0 || v.joints[k] >= it.jointCount) continue;
                const float w = v.weights[k] / 255.0f;
                const Mat4& j = joints[v.joints[k]];
                for (int e = 0; e < 16; ++e) m.m[e] += w * j.m[e];
            }
            const Vec3 p = m.Point({v.px, v.py, v.pz}), n = m.Direction({v.nx, v.ny, v.nz});
            Posed& o = posed[it.posed + i];
            o = {p.x, p.y, p.z, n.x, n.y, n.z, v.u, v.v};
            if (it.uvMode == 2) {
                const float x = v.px * 4, y = v.py * 4, z = v.pz * 4;
                const float ax = std::fabs(v.nx), ay = std::fabs(v.ny), az = std::fabs(v.nz);
                if (ay > std::max(ax, az)) o.u = x, o.v = z;
                else if (ax > az) o.u = z, o.v = y;
                else o.u = x, o.v = y;
            }
        }
    }

    // The frame's skinned primitives posed and sent in one upload.
    void PoseAll() {
        posed.clear();
        if (!cpuSkinning) return;
        for (auto* list : {&opaque, &transparent})
            for (Item& it : *list)
                if (it.joints >= 0 && it.source) Pose(it);
        if (posed.empty()) return;
        if (!skinVbo) glGenBuffers(1, &skinVbo);
        glBindBuffer(GL_ARRAY_BUFFER, skinVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(posed.size() * sizeof(Posed)), posed.data(), GL_STREAM_DRAW);
    }

    // Binds a posed primitive to draw: its place in the stream, its colours and indices from its own buffers.
    void BindPosed(const Item& it) {
        GLuint& vao = skinVaos[it.prim];
        if (!vao) {
            glGenVertexArrays(1, &vao);
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, it.prim->vbo);
            Attribute(aColor, 4, GL_FLOAT, GL_FALSE, sizeof(ModelVertex), offsetof(ModelVertex, r));
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, it.prim->ibo);
        }
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, skinVbo);
        const GLsizei stride = sizeof(Posed);
        const std::size_t base = it.posed * sizeof(Posed);
        Attribute(aPos, 3, GL_FLOAT, GL_FALSE, stride, base + offsetof(Posed, px));
        Attribute(aNormal, 3, GL_FLOAT, GL_FALSE, stride, base + offsetof(Posed, nx));
        Attribute(aUv, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(Posed, u));
    }

    void BindTexture(const Item& it) {
        glBindTexture(GL_TEXTURE_2D, it.texture);
        if (plainSampling) glBindSampler(0, plainSamplers[it.mipmapped ? 1 : 0]);
    }
};

void SceneRenderer::Impl::Collect(const Engine& e, const Frustum& frustum, float pixelsPerUnit, TextureCache& textures) {
    const Vec3 camF = eyeForward;
    e.ForEachObject([&](GameObject* o) {
        if (!o->activeInHierarchy()) return true;
        auto* mr = o->GetComponent<MeshRenderer>();
        if (!mr || !mr->enabled()) return true;
        if (const Model* model = e.assets.FindModel(mr->mesh)) {
            if (!model->broken) {
                CollectModel(*model, *mr, o, frustum, pixelsPerUnit, textures);
                return true;
            }
            // A model that could not be read: a magenta box where it would stand, so it is seen and mended.
            const GpuMesh& g = Mesh("cube");
            Item it{&g.prim, Mat4::TRS(o->position() + Vec3{0, 0.25f, 0} * LossyScale(o).y, o->rotation(),
                                       LossyScale(o) * 0.5f),
                    {1, 0, 1, 1}, {0.4f, 0, 0.4f}};
            it.depth = Dot(o->position() - eye, camF);
            opaque.push_back(it);
            return true;
        }
        const GpuMesh& g = Mesh(mr->mesh);
        Vec3 scale = LossyScale(o);
        Vec3 at = o->position() + mr->offset;
        Item it{&g.prim, {}, g.base, {}};
        it.flat = g.flat;
        it.uvMode = 1;
        if (mr->material) {
            it.color = mr->material->color;
            if (mr->material->texture) {
                it.texture = textures.Get(mr->material->texture);
                it.uvMode = mr->material->texture->file.empty() ? 1 : 0;
            }
        }
        // A world-space image (a creature's health bar) is drawn in its colour and to its horizontal fill, kept
        // on the left as the bar empties.
        if (auto* img = o->GetComponent<Image>(); img && img->enabled()) {
            it.color = img->color;
            it.color.a = img->drawAlpha();
            if (img->fillMethod == "horizontal") {
                const float f = img->fillAmount();
                if (f <= 0 || it.color.a <= 0.002f) return true;
                at = at - o->rotation() * Vec3{scale.x * (1 - f) * 0.5f, 0, 0};
                scale.x *= f;
            }
        }
        it.color = Flashed(it.color, mr->flash);
        it.model = Mat4::TRS(at, o->rotation(), scale);
        Vec3 c = it.model.Point(g.centre);
        float r = g.radius * MaxScale(it.model);
        if (!frustum.Sees(c, r)) return true;
        float depth = Dot(c - eye, camF);
        if (depth > r && r / depth * pixelsPerUnit < 0.75f) return true;  // under a pixel
        it.depth = Dot(o->position() - eye, camF);
        (it.color.a < 0.999f ? transparent : opaque).push_back(it);
        return true;
    });
}

void SceneRenderer::Impl::CollectModel(const Model& model, const MeshRenderer& mr, const GameObject* host,
                                       const Frustum& frustum, float pixelsPerUnit, TextureCache& textures) {
    const Mat4 root = Mat4::TRS(host->position() + mr.offset, host->rotation(), LossyScale(host));
    const Vec3 centre = root.Point((model.min + model.max) * 0.5f);
    // Clips move parts beyond the rest pose a little.
    const float radius = (model.max - model.min).Length() * 0.5f * MaxScale(root) * 1.25f;
    if (!frustum.Sees(centre, radius)) return;
    const float depth = Dot(centre - eye, eyeForward);
    if (depth > radius && radius / depth * pixelsPerUnit < 0.75f) return;

    // Where each node is now.
    const Handle h = HandleOf(&mr);
    auto& nodes = nodeCache[{h.slot, h.generation}];
    FindModelNodes(model, host, nodes);
    nodeWorld.resize(model.nodes.size());
    nodeLive.assign(model.nodes.size(), 0);
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const GameObject* o = nodes[i];
        const ModelNode& n = model.nodes[i];
        const int p = n.parent;
        if ((p >= 0 && !nodeLive[p]) || (o && !o->activeSelf())) continue;
        // A node with no object (a renderer given its model in code, after loading) keeps the file's rest pose.
        Mat4 local = o ? Mat4::TRS(o->localPosition, o->localRotation, o->localScale) : Mat4::TRS(n.position, n.rotation, n.scale);
        nodeWorld[i] = (p >= 0 ? nodeWorld[p] : root) * local;
        nodeLive[i] = 1;
    }

    const GpuModel& gm = ModelOnGpu(model);
    int skinFirst[8] = {-1, -1, -1, -1, -1, -1, -1, -1};  // joint pool offset of this instance's skins (the first few)
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& n = model.nodes[i];
        if (n.mesh < 0 || !nodeLive[i]) continue;
        int joints = -1, jointCount = 0;
        if (n.skin >= 0) {
            const ModelSkin& skin = model.skins[n.skin];
            int* cached = n.skin < 8 ? &skinFirst[n.skin] : nullptr;
            if (cached && *cached >= 0) {
                joints = *cached;
            } else {
                joints = static_cast<int>(jointPool.size());
                for (std::size_t k = 0; k < skin.joints.size(); ++k) {
                    int j = skin.joints[k];
                    jointPool.push_back(nodeLive[j] ? nodeWorld[j] * skin.inverseBind[k] : nodeWorld[i]);
                }
                if (cached) *cached = joints;
            }
            jointCount = static_cast<int>(skin.joints.size());
        }
        const auto& prims = model.meshes[n.mesh].primitives;
        for (std::size_t p = 0; p < prims.size(); ++p) {
            const ModelPrimitive& prim = prims[p];
            const ModelMaterial* mat = prim.material >= 0 ? &model.materials[prim.material] : nullptr;
            Item it{&gm.meshes[n.mesh][p], nodeWorld[i], mat ? mat->baseColor : Color{}, mat ? mat->emissive : Vec3{}};
            if (mat && mat->baseTexture >= 0) {
                it.texture = gm.textures[mat->baseTexture];
                it.mipmapped = gm.mipmapped[mat->baseTexture];
            }
            // The coat the level or the roster chose.
            if (mat && mr.material && mat->name == "Fur") {
                it.color = mr.material->color;
                it.texture = mr.material->texture ? textures.Get(mr.material->texture) : 0;
                it.mipmapped = true;
                it.uvMode = mr.material->texture && mr.material->texture->file.empty() ? 2 : 0;
            }
            it.color = Flashed(it.color, mr.flash);
            it.doubleSided = mat && mat->doubleSided;
            it.depth = depth;
            if (prim.skinned && joints >= 0) {
                it.joints = joints;
                it.jointCount = jointCount;
                it.source = &prim;
            }
            if (mat && mat->alphaMode == AlphaMode::Mask) {
                if (!it.texture) {
                    if (it.color.a < mat->alphaCutoff) continue;
                    it.color.a = 1;
                } else {
                    it.masked = true;
                    it.cutoff = mat->alphaCutoff;
                }
            }
            const bool blend = mat && mat->alphaMode == AlphaMode::Blend;
            if (!blend) it.color.a = 1;
            it.color.a *= std::clamp(mr.fade, 0.0f, 1.0f);  // a prop faded out of the camera's way
            if (it.color.a <= 0.002f) continue;
            ((blend && it.texture) || it.color.a < 0.999f ? transparent : opaque).push_back(it);
        }
    }

    // Its shadow on the ground: an ellipse under the model's footprint, for things of a creature's or a prop's size.
    const Vec3 size = (model.max - model.min) * MaxScale(root);
    if (std::max(size.x, size.z) < 3.0f && size.y > 0.02f) {
        Vec3 base = root.Point({(model.min.x + model.max.x) * 0.5f, model.min.y, (model.min.z + model.max.z) * 0.5f});
        // A little wider than the model, a little shorter (tails and snouts cast little).
        Vec3 ax = root.Direction({(model.max.x - model.min.x) * 0.6f, 0, 0});
        Vec3 az = root.Direction({0, 0, (model.max.z - model.min.z) * 0.45f});
        float fog = std::clamp((depth - cam.fogStart) / std::max(cam.fogEnd - cam.fogStart, 0.001f), 0.0f, 1.0f);
        blobs.push_back({{base.x, base.y + 0.006f, base.z, 0.42f * (1 - fog)}, {ax.x, ax.z, az.x, az.z}});
    }
}

void SceneRenderer::Impl::DrawOne(const Item& it) {
    // Skinned on the CPU, the posed vertices are in the world already and a pattern on the model is in their
    // coordinates.
    const bool cpuSkin = it.joints >= 0 && cpuSkinning && it.source;
    const bool skin = it.joints >= 0 && !cpuSkin;
    int variant = (it.texture ? kTextured : 0) | (it.masked && it.texture ? kMasked : 0) | (skin ? kSkinned : 0);
    const Program* p = Use(variant);
    if (!p) return;
    static const Mat4 kWorld;
    glUniformMatrix4fv(p->model, 1, GL_FALSE, cpuSkin ? kWorld.m : it.model.m);
    glUniform4f(p->color, it.color.r, it.color.g, it.color.b, it.color.a);
    glUniform3f(p->emissive, it.emissive.x, it.emissive.y, it.emissive.z);
    if (it.texture) {
        glUniform1i(p->uvMode, cpuSkin && it.uvMode == 2 ? 0 : it.uvMode);
        BindTexture(it);
    }
    if (it.masked) glUniform1f(p->cutoff, it.cutoff);
    if (skin) glUniformMatrix4fv(p->joints, it.jointCount, GL_FALSE, jointPool[it.joints].m);
    if (it.doubleSided) glDisable(GL_CULL_FACE);
    if (cpuSkin) BindPosed(it);
    else glBindVertexArray(it.prim->vao);
    glDrawElements(GL_TRIANGLES, it.prim->count, GL_UNSIGNED_INT, nullptr);
    if (it.doubleSided) glEnable(GL_CULL_FACE);
}

void SceneRenderer::Impl::DrawOpaque() {
    // Runs of one primitive with one look are drawn as one instanced draw; runs go nearest first (the ground last),
    // so hidden pixels fail the depth test before they are shaded.
    auto sameLook = [](const Item& a, const Item& b) {
        return a.prim == b.prim && a.texture == b.texture && a.uvMode == b.uvMode && a.doubleSided == b.doubleSided &&
               a.masked == b.masked && a.joints < 0 && b.joints < 0;
    };
    order.resize(opaque.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        const Item &a = opaque[x], &b = opaque[y];
        if (a.prim != b.prim) return a.prim < b.prim;
        if (a.texture != b.texture) return a.texture < b.texture;
        return a.depth < b.depth;
    });
    struct Run {
        std::size_t first, count;
        float depth;
        bool flat;
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i + 1;
        while (j < order.size() && sameLook(opaque[order[i]], opaque[order[j]])) ++j;
        runs.push_back({i, j - i, opaque[order[i]].depth, opaque[order[i]].flat});
        i = j;
    }
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
        if (a.flat != b.flat) return b.flat;
        return a.depth < b.depth;
    });
    // Instance data of every instanced run, sent in one upload.
    instances.clear();
    for (auto& r : runs) {
        if (r.count < 2) continue;
        for (std::size_t k = 0; k < r.count; ++k) {
            const Item& it = opaque[order[r.first + k]];
            Instance in;
            std::copy(it.model.m, it.model.m + 16, in.model);
            in.color[0] = it.color.r, in.color[1] = it.color.g, in.color[2] = it.color.b, in.color[3] = it.color.a;
            in.emissive[0] = it.emissive.x, in.emissive[1] = it.emissive.y, in.emissive[2] = it.emissive.z;
            in.emissive[3] = 0;
            instances.push_back(in);
        }
    }
    if (!instances.empty()) {
        if (!instanceVbo) glGenBuffers(1, &instanceVbo);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                     GL_STREAM_DRAW);
    }
    std::size_t next = 0;  // the upload above went in this same order
    for (auto& r : runs) {
        if (r.count < 2) {
            DrawOne(opaque[order[r.first]]);
            continue;
        }
        const Item& it = opaque[order[r.first]];
        const Program* p = Use((it.texture ? kTextured : 0) | (it.masked && it.texture ? kMasked : 0) | kInstanced);
        if (!p) continue;
        if (it.texture) {
            glUniform1i(p->uvMode, it.uvMode);
            BindTexture(it);
        }
        if (it.masked) glUniform1f(p->cutoff, it.cutoff);
        glBindVertexArray(it.prim->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const GLsizei stride = sizeof(Instance);
        const std::size_t base = next * sizeof(Instance);
        for (int c = 0; c < 4; ++c) {
            Attribute(aI0 + c, 4, GL_FLOAT, GL_FALSE, stride, base + offsetof(Instance, model) + c * 4 * sizeof(float));
            glVertexAttribDivisor(aI0 + c, 1);
        }
        Attribute(aIColor, 4, GL_FLOAT, GL_FALSE, stride, base + offsetof(Instance, color));
        glVertexAttribDivisor(aIColor, 1);
        Attribute(aIEmissive, 4, GL_FLOAT, GL_FALSE, stride, base + offsetof(Instance, emissive));
        glVertexAttribDivisor(aIEmissive, 1);
        if (it.doubleSided) glDisable(GL_CULL_FACE);
        glDrawElementsInstanced(GL_TRIANGLES, it.prim->count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(r.count));
        if (it.doubleSided) glEnable(GL_CULL_FACE);
        next += r.count;
    }
}

void SceneRenderer::Impl::DrawBlobs() {
    if (blobs.empty() || !blobProgram) return;
    glUseProgram(blobProgram);
    glUniformMatrix4fv(blobViewProj, 1, GL_FALSE, viewProj.m);
    glBindVertexArray(blobVao);
    glBindBuffer(GL_ARRAY_BUFFER, blobInstances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(blobs.size() * sizeof(Blob)), blobs.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glDisable(GL_CULL_FACE);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(blobs.size()));
    glEnable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}

SceneRenderer::~SceneRenderer() {
    auto& m = *impl_;
    if (!m.blobProgram && !m.programs[0].id) return;
    auto drop = [](GpuPrim& g) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    };
    for (auto& [n, g] : m.meshes) drop(g.prim);
    for (auto& [model, g] : m.models) {
        for (auto& mesh : g.meshes)
            for (auto& p : mesh) drop(p);
        if (!g.textures.empty()) glDeleteTextures(static_cast<GLsizei>(g.textures.size()), g.textures.data());
    }
    for (auto& p : m.programs)
        if (p.id) glDeleteProgram(p.id);
    if (m.blobProgram) glDeleteProgram(m.blobProgram);
    if (m.blobVao) glDeleteVertexArrays(1, &m.blobVao);
    if (m.blobQuad) glDeleteBuffers(1, &m.blobQuad);
    if (m.blobInstances) glDeleteBuffers(1, &m.blobInstances);
    if (m.instanceVbo) glDeleteBuffers(1, &m.instanceVbo);
    for (GLuint s : m.plainSamplers)
        if (s) glDeleteSamplers(1, &s);
    for (auto& [prim, vao] : m.skinVaos) glDeleteVertexArrays(1, &vao);
    if (m.skinVbo) glDeleteBuffers(1, &m.skinVbo);
}

void SceneRenderer::SetCpuSkinning(bool on) { impl_->cpuSkinning = on; }

void SceneRenderer::SetPlainSampling(bool on) {
    auto& m = *impl_;
    if (on && !m.plainSamplers[0]) {
        glGenSamplers(2, m.plainSamplers);
        for (int k = 0; k < 2; ++k) {
            glSamplerParameteri(m.plainSamplers[k], GL_TEXTURE_MIN_FILTER, k ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
            glSamplerParameteri(m.plainSamplers[k], GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glSamplerParameteri(m.plainSamplers[k], GL_TEXTURE_WRAP_S, GL_REPEAT);
            glSamplerParameteri(m.plainSamplers[k], GL_TEXTURE_WRAP_T, GL_REPEAT);
        }
    }
    m.plainSampling = on && m.plainSamplers[0];
}

bool SceneRenderer::Init(std::string& error) {
    auto& m = *impl_;
    // The plain variant must build; the others are made when first drawn with.
    if (!m.Use(0)) {
        std::string vs = std::string("#define JOINTS 1\n") + kVertex;
        std::string fs = kFragment;
        GLuint id = BuildProgram(vs.c_str(), fs.c_str(), {"a_pos"}, error);
        if (id) glDeleteProgram(id);
        if (error.empty()) error = "the scene shader does not build";
        return false;
    }
    // Ground shadows are a bonus: without them the scene is still drawn.
    std::string ignored;
    m.blobProgram = BuildProgram(kBlobVertex, kBlobFragment, {"a_corner", "a_centre", "a_axes"}, ignored);
    if (m.blobProgram) {
        m.blobViewProj = glGetUniformLocation(m.blobProgram, "u_viewProj");
        const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
        glGenVertexArrays(1, &m.blobVao);
        glGenBuffers(1, &m.blobQuad);
        glGenBuffers(1, &m.blobInstances);
        glBindVertexArray(m.blobVao);
        glBindBuffer(GL_ARRAY_BUFFER, m.blobQuad);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        Impl::Attribute(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), 0);
        glBindBuffer(GL_ARRAY_BUFFER, m.blobInstances);
        Impl::Attribute(1, 4, GL_FLOAT, GL_FALSE, sizeof(Blob), offsetof(Blob, centre));
        glVertexAttribDivisor(1, 1);
        Impl::Attribute(2, 4, GL_FLOAT, GL_FALSE, sizeof(Blob), offsetof(Blob, axes));
        glVertexAttribDivisor(2, 1);
        glBindVertexArray(0);
    }
    return true;
}

void SceneRenderer::Draw(const Engine& e, int w, int h, TextureCache& textures) {
    auto& m = *impl_;
    ++m.frame;
    m.cam = FindCamera(e);
    const CameraView& cam = m.cam;
    Mat4 view = Mat4::View(cam.eye, cam.forward, cam.up);
    Mat4 proj = Mat4::Perspective(cam.fov, h > 0 ? static_cast<float>(w) / h : 1, cam.nearZ, cam.farZ);
    m.viewProj = proj * view;
    m.eye = cam.eye;
    m.eyeForward = cam.forward.Normalized();
    m.light = FindLight(e);

    // What to draw.
    m.opaque.clear();
    m.transparent.clear();
    m.jointPool.clear();
    m.blobs.clear();
    if (e.sceneGeneration() != m.cacheGeneration) {
        m.nodeCache.clear();
        m.cacheGeneration = e.sceneGeneration();
    } else if (m.nodeCache.size() > kNodeCachePrune) {
        std::erase_if(m.nodeCache, [](const auto& entry) {
            return !handles::Resolve({entry.first.first, entry.first.second});
        });
    }
    const float pixelsPerUnit = h * 0.5f / std::tan(cam.fov * 0.5f * 3.14159265f / 180.0f);
    m.Collect(e, Frustum(m.viewProj), pixelsPerUnit, textures);

    glViewport(0, 0, w, h);
    glClearColor(cam.sky.r, cam.sky.g, cam.sky.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (m.opaque.empty() && m.transparent.empty()) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes wind counter-clockwise seen from outside in the left-handed world; the view mirrors that to clockwise.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    m.PoseAll();
    m.DrawOpaque();
    m.DrawBlobs();
    if (!m.transparent.empty()) {
        std::sort(m.transparent.begin(), m.transparent.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (auto& it : m.transparent) m.DrawOne(it);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (m.plainSampling) glBindSampler(0, 0);  // the UI samples as its textures say
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace mg::gfx
