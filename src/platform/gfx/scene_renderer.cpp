#include "platform/gfx/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/gfx/draw2d.h"
#include "platform/gfx/gl.h"
#include "platform/gfx/meshes.h"
#include "platform/gfx/textures.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui.h"

namespace mg::gfx {

using namespace gl;

namespace {

// Lighting and fog are worked out per vertex (exact for the flat ground under a directional sun; fog follows the
// depth in front of the eye, which varies linearly across a triangle); a pixel only blends them with its texture
// and its shadow. Variants are compiled for textured and shadowed drawing, since the software rasteriser runs
// every branch of a shader.
const char* kVertex = R"(
in vec3 a_pos;
in vec3 a_normal;
in vec2 a_uv;
in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat4 u_normalMat;
uniform mat4 u_lightVP;
uniform vec4 u_color;
uniform int u_worldUv;
uniform vec3 u_lightDir;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec3 u_eye;
uniform vec3 u_eyeForward;
uniform vec2 u_fog;
out vec3 v_base;
out vec3 v_ambient;
out float v_direct;
out float v_fog;
#ifdef TEXTURED
out vec2 v_uv;
#endif
#ifdef SHADOWED
out vec4 v_lpos;
#endif
void main() {
    vec4 wp = u_model * vec4(a_pos, 1.0);
    vec3 n = normalize(mat3(u_normalMat) * a_normal);
    v_base = mix(u_color.rgb * a_color.rgb, a_color.rgb, a_color.a);
    v_ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
    v_direct = max(dot(n, -u_lightDir), 0.0);
    v_fog = clamp((dot(wp.xyz - u_eye, u_eyeForward) - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
#ifdef TEXTURED
    vec3 an = abs(n);
    v_uv = u_worldUv == 1 ? (an.y > max(an.x, an.z) ? wp.xz : (an.x > an.z ? wp.zy : wp.xy)) * 0.5 : a_uv;
#endif
#ifdef SHADOWED
    // Pushed a little towards the light along the normal, so a surface does not shadow itself.
    v_lpos = u_lightVP * vec4(wp.xyz + n * 0.04, 1.0);
#endif
    gl_Position = u_viewProj * wp;
}
)";

const char* kFragment = R"(
in vec3 v_base;
in vec3 v_ambient;
in float v_direct;
in float v_fog;
#ifdef TEXTURED
in vec2 v_uv;
uniform sampler2D u_tex;
#endif
#ifdef SHADOWED
in vec4 v_lpos;
uniform sampler2DShadow u_shadow;
#endif
uniform vec4 u_color;
uniform vec3 u_lightColor;
uniform vec3 u_fogColor;
out vec4 o_color;
void main() {
    vec3 base = v_base;
#ifdef TEXTURED
    base *= texture(u_tex, v_uv).rgb;
#endif
    float direct = v_direct;
#ifdef SHADOWED
    vec3 p = v_lpos.xyz * 0.5 + 0.5;
    float lit = texture(u_shadow, vec3(p.xy, min(p.z, 1.0) - 0.002));
    direct *= mix(0.35, 1.0, lit);
#endif
    o_color = vec4(mix(base * (v_ambient + u_lightColor * direct), u_fogColor, v_fog), u_color.a);
}
)";

const char* kDepthVertex = R"(#version 330 core
in vec3 a_pos;
uniform mat4 u_model;
uniform mat4 u_lightVP;
void main() { gl_Position = u_lightVP * u_model * vec4(a_pos, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

constexpr int kShadowSize = 1024;

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    Color base;
    bool flat = false;  // a plane or quad: the ground things stand on, which casts no shadow worth its cost
};

struct Item {
    const GpuMesh* mesh;
    bool castsShadow;
    Mat4 model;
    Color color;
    unsigned texture;
    bool worldUv;
    float depth;
};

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
        v.fov = std::clamp(c->fieldOfView, 5.0f, 170.0f);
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
    if (auto* player = e.FindWithTag("Player")) {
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
        GLint model, viewProj, normalMat, lightVP, color, tex, shadow, worldUv, lightDir, lightColor, skyAmbient,
            groundAmbient, eye, eyeForward, fogColor, fog;
    };
    Program programs[4];  // [textured + 2 * shadowed]
    GLuint depthProgram = 0;
    GLuint shadowFbo = 0, shadowTex = 0;
    bool shadows = false;
    std::map<std::string, GpuMesh> meshes;
    GLint dModel = -1, dLightVP = -1;
    std::vector<Item> opaque, transparent;

    const GpuMesh& Mesh(const std::string& name) {
        if (auto it = meshes.find(name); it != meshes.end()) return it->second;
        MeshData d = BuildMesh(name);
        GpuMesh g;
        g.base = {d.base.r, d.base.g, d.base.b, 1};
        g.flat = name == "plane" || name == "quad" || name == "Plane" || name == "Quad";
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(Vertex3D)), d.vertices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)),
                     d.indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = sizeof(Vertex3D);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
        glBindVertexArray(0);
        g.count = static_cast<GLsizei>(d.indices.size());
        return meshes.emplace(name, g).first->second;
    }

    void DrawItem(const Program& u, const Item& it) {
        glUniformMatrix4fv(u.model, 1, GL_FALSE, it.model.m);
        glUniformMatrix4fv(u.normalMat, 1, GL_FALSE, it.model.NormalMatrix().m);
        glUniform4f(u.color, it.color.r, it.color.g, it.color.b, it.color.a);
        glUniform1i(u.worldUv, it.worldUv ? 1 : 0);
        if (it.texture) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, it.texture);
        }
        glBindVertexArray(it.mesh->vao);
        glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_INT, nullptr);
    }
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}

SceneRenderer::~SceneRenderer() {
    if (!impl_->programs[0].id) return;
    for (auto& [n, g] : impl_->meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    for (auto& p : impl_->programs)
        if (p.id) glDeleteProgram(p.id);
    if (impl_->depthProgram) glDeleteProgram(impl_->depthProgram);
    if (impl_->shadowFbo) glDeleteFramebuffers(1, &impl_->shadowFbo);
    if (impl_->shadowTex) glDeleteTextures(1, &impl_->shadowTex);
}

bool SceneRenderer::Init(std::string& error) {
    auto& m = *impl_;
    for (int v = 0; v < 4; ++v) {
        std::string head = "#version 330 core\n";
        if (v & 1) head += "#define TEXTURED\n";
        if (v & 2) head += "#define SHADOWED\n";
        std::string vs = head + kVertex, fs = head + kFragment;
        std::string err;
        GLuint id = BuildProgram(vs.c_str(), fs.c_str(), {"a_pos", "a_normal", "a_uv", "a_color"}, err);
        if (!id) {
            if (v & 2) continue;  // no shadows then
            error = err;
            return false;
        }
        auto loc = [&](const char* n) { return glGetUniformLocation(id, n); };
        m.programs[v] = {id,          loc("u_model"),      loc("u_viewProj"),   loc("u_normalMat"),
                         loc("u_lightVP"), loc("u_color"), loc("u_tex"),        loc("u_shadow"),
                         loc("u_worldUv"), loc("u_lightDir"), loc("u_lightColor"), loc("u_skyAmbient"),
                         loc("u_groundAmbient"), loc("u_eye"), loc("u_eyeForward"), loc("u_fogColor"),
                         loc("u_fog")};
    }
    // Shadows are a bonus: without the depth pass the scene is still drawn, only flatter.
    std::string ignored;
    m.depthProgram = BuildProgram(kDepthVertex, kDepthFragment, {"a_pos"}, ignored);
    if (m.depthProgram) {
        m.dModel = glGetUniformLocation(m.depthProgram, "u_model");
        m.dLightVP = glGetUniformLocation(m.depthProgram, "u_lightVP");
        glGenTextures(1, &m.shadowTex);
        glBindTexture(GL_TEXTURE_2D, m.shadowTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Beyond the map's edge everything is in the sun.
        const float far[4] = {1, 1, 1, 1};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &m.shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, m.shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m.shadowTex, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        m.shadows = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && m.programs[2].id &&
                    m.programs[3].id;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK);
        glReadBuffer(GL_BACK);
    }
    return true;
}

void SceneRenderer::Draw(const Engine& e, int w, int h, TextureCache& textures) {
    auto& m = *impl_;
    CameraView cam = FindCamera(e);
    Mat4 view = Mat4::View(cam.eye, cam.forward, cam.up);
    Mat4 proj = Mat4::Perspective(cam.fov, h > 0 ? static_cast<float>(w) / h : 1, cam.nearZ, cam.farZ);
    Mat4 viewProj = proj * view;

    // What to draw.
    m.opaque.clear();
    m.transparent.clear();
    Vec3 camF = cam.forward.Normalized();
    e.ForEachObject([&](GameObject* o) {
        if (!o->activeInHierarchy()) return true;
        auto* mr = o->GetComponent<MeshRenderer>();
        if (!mr || !mr->enabled()) return true;
        const GpuMesh& g = m.Mesh(mr->mesh);
        Vec3 scale = LossyScale(o);
        Vec3 at = o->position() + mr->offset;
        Item it{&g, !g.flat, {}, g.base, 0, true, 0};
        if (mr->material) {
            it.color = mr->material->color;
            if (mr->material->texture) {
                it.texture = textures.Get(mr->material->texture);
                it.worldUv = mr->material->texture->file.empty();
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
        if (mr->flash > 0) {
            const float k = std::min(mr->flash, 1.0f);
            it.color = {it.color.r + (1 - it.color.r) * k, it.color.g + (1 - it.color.g) * k,
                        it.color.b + (1 - it.color.b) * k, it.color.a};
        }
        it.model = Mat4::TRS(at, o->rotation(), scale);
        it.depth = Dot(o->position() - cam.eye, camF);
        (it.color.a < 0.999f ? m.transparent : m.opaque).push_back(it);
        return true;
    });
    drawn_ = m.opaque.size() + m.transparent.size();

    const SceneLight light = FindLight(e);
    const Vec3 lightDir = light.direction;

    // Shadow pass around what the camera looks at.
    Mat4 lightVP;
    bool shadowed = m.shadows && std::any_of(m.opaque.begin(), m.opaque.end(), [](const Item& i) { return i.castsShadow; });
    if (shadowed) {
        Vec3 focus = cam.eye + camF * 14.0f;
        if (auto* player = e.FindWithTag("Player")) focus = player->position();
        const float half = 28, depth = 120;
        Mat4 lview = Mat4::View(focus - lightDir * (depth / 2), lightDir,
                                std::fabs(lightDir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0});
        lightVP = Mat4::Ortho(-half, half, -half, half, 0.1f, depth) * lview;
        glBindFramebuffer(GL_FRAMEBUFFER, m.shadowFbo);
        glViewport(0, 0, kShadowSize, kShadowSize);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(m.depthProgram);
        glUniformMatrix4fv(m.dLightVP, 1, GL_FALSE, lightVP.m);
        for (auto& it : m.opaque) {
            if (!it.castsShadow) continue;
            glUniformMatrix4fv(m.dModel, 1, GL_FALSE, it.model.m);
            glBindVertexArray(it.mesh->vao);
            glDrawElements(GL_TRIANGLES, it.mesh->count, GL_UNSIGNED_INT, nullptr);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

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
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowed ? m.shadowTex : 0);
    glActiveTexture(GL_TEXTURE0);
    // Each variant gets the frame's settings once; items then switch between the textured and the plain one.
    auto setUp = [&](const Impl::Program& p) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj.m);
        glUniformMatrix4fv(p.lightVP, 1, GL_FALSE, lightVP.m);
        glUniform3f(p.lightDir, lightDir.x, lightDir.y, lightDir.z);
        glUniform3f(p.lightColor, light.color.r, light.color.g, light.color.b);
        glUniform3f(p.skyAmbient, light.skyAmbient.r, light.skyAmbient.g, light.skyAmbient.b);
        glUniform3f(p.groundAmbient, light.groundAmbient.r, light.groundAmbient.g, light.groundAmbient.b);
        glUniform3f(p.eye, cam.eye.x, cam.eye.y, cam.eye.z);
        glUniform3f(p.eyeForward, camF.x, camF.y, camF.z);
        glUniform3f(p.fogColor, cam.fogColor.r, cam.fogColor.g, cam.fogColor.b);
        glUniform2f(p.fog, cam.fogStart, cam.fogEnd);
        glUniform1i(p.tex, 0);
        glUniform1i(p.shadow, 1);
    };
    const Impl::Program& plain = m.programs[shadowed ? 2 : 0];
    const Impl::Program& textured = m.programs[shadowed ? 3 : 1];
    for (const auto* p : {&plain, &textured}) setUp(*p);
    const Impl::Program* current = nullptr;
    auto draw = [&](const Item& it) {
        const Impl::Program* want = it.texture ? &textured : &plain;
        if (want != current) glUseProgram((current = want)->id);
        m.DrawItem(*current, it);
    };
    for (auto& it : m.opaque) draw(it);
    if (!m.transparent.empty()) {
        std::sort(m.transparent.begin(), m.transparent.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (auto& it : m.transparent) draw(it);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace mg::gfx
