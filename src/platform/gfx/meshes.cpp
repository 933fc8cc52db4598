/*
 * Builds triangle meshes in code for the shapes a scene names. BuildMesh lower-cases the name,
 * tries the primitives, then the props, and falls back to a small box. All of them go through
 * AddPrimitive, whose Builder appends transformed vertices and then the indices that point at
 * them. Indices count from the start of the whole mesh, so several primitives can share one mesh,
 * which is how the props are composed.
 */
#include "platform/gfx/meshes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>

namespace mg::gfx {

namespace {

constexpr float kPi = 3.14159265f;

// `mesh` and `m` are references, so both must outlive the Builder. `nm` is the normal matrix of
// `m`: under uneven scaling, normals turned by `m` itself would no longer stand at right angles to
// the surface.
struct Builder {
    MeshData& mesh;
    const Mat4& m;
    Mat4 nm;
    PartColor c;

    std::uint32_t Vertex(Vec3 p, Vec3 n, float u, float v) {
        Vec3 wp = m.Point(p), wn = nm.Direction(n).Normalized();
        mesh.vertices.push_back({wp.x, wp.y, wp.z, wn.x, wn.y, wn.z, u, v, c.r, c.g, c.b, c.own ? 1.0f : 0.0f});
        return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    }
    void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t d) {
        mesh.indices.insert(mesh.indices.end(), {a, b, d});
    }
    // A flat rectangle centred at `o` with half extents along u and v; faces u x v.
    void Face(Vec3 o, Vec3 u, Vec3 v) {
        Vec3 n = Cross(u, v).Normalized();
        auto a = Vertex(o - u - v, n, 0, 0), b = Vertex(o + u - v, n, 1, 0), d = Vertex(o + u + v, n, 1, 1),
             e = Vertex(o - u + v, n, 0, 1);
        Tri(a, b, d);
        Tri(a, d, e);
    }
    // Revolves a profile (radius, height, normal in the profile plane) from bottom to top about the y axis.
    struct P {
        float r, y, nr, ny;
    };
    void Revolve(const std::vector<P>& profile, int segments) {
        std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
        // Each ring gets segments + 1 vertices: the last repeats the place of the first but has
        // texture u = 1 instead of 0, so the texture does not run backwards across the seam.
        for (std::size_t k = 0; k < profile.size(); ++k)
            for (int j = 0; j <= segments; ++j) {
                float a = 2 * kPi * j / segments;
                float ca = std::cos(a), sa = std::sin(a);
                const P& p = profile[k];
                Vertex({p.r * ca, p.y, p.r * sa}, {p.nr * ca, p.ny, p.nr * sa}, static_cast<float>(j) / segments,
                       static_cast<float>(k) / std::max<std::size_t>(profile.size() - 1, 1));
            }
        auto at = [&](std::size_t k, int j) { return first + static_cast<std::uint32_t>(k * (segments + 1) + j); };
        for (std::size_t k = 0; k + 1 < profile.size(); ++k)
            for (int j = 0; j < segments; ++j) {
                auto a = at(k, j), b = at(k, j + 1), d = at(k + 1, j + 1), e = at(k + 1, j);
                // At a pole (radius 0) one of the two triangles has no area.
                if (profile[k].r > 0) Tri(a, d, b);
                if (profile[k + 1].r > 0) Tri(a, e, d);
            }
    }
    // The rim has vertices of its own rather than sharing the side's, since its normals point
    // straight up or down and keep the edge sharp. The winding flips with `up` so that either cap
    // faces outwards.
    void Cap(float r, float y, bool up, int segments) {
        Vec3 n{0, up ? 1.0f : -1.0f, 0};
        auto centre = Vertex({0, y, 0}, n, 0.5f, 0.5f);
        std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int j = 0; j <= segments; ++j) {
            float a = 2 * kPi * j / segments;
            Vertex({r * std::cos(a), y, r * std::sin(a)}, n, 0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
        }
        for (int j = 0; j < segments; ++j) {
            if (up) Tri(centre, first + j + 1, first + j);
            else Tri(centre, first + j, first + j + 1);
        }
    }
};

// Makes a profile of rings + 1 points along an arc of radius 0.5 from angle yLow to yHigh. With
// `into` it only appends the points, so the caller can join arcs before one Revolve.
void Sphere(Builder& b, int detail, float yLow = -kPi / 2, float yHigh = kPi / 2, float centreY = 0,
            std::vector<Builder::P>* into = nullptr) {
    std::vector<Builder::P> local, &prof = into ? *into : local;
    int rings = std::max(3, detail / 2);
    for (int k = 0; k <= rings; ++k) {
        float a = yLow + (yHigh - yLow) * k / rings;
        // In floats the cosine of a quarter turn is not exactly 0. The poles are set to 0 so that
        // Revolve's radius tests drop the triangles without area.
        float c = k == 0 && yLow <= -kPi / 2 ? 0 : k == rings && yHigh >= kPi / 2 ? 0 : std::cos(a);
        prof.push_back({0.5f * c, centreY + 0.5f * std::sin(a), c, std::sin(a)});
    }
    if (!into) b.Revolve(prof, detail);
}

}  // namespace

void AddPrimitive(MeshData& mesh, const std::string& prim, const Mat4& m, PartColor c, int detail) {
    Builder b{mesh, m, m.NormalMatrix(), c};
    detail = std::max(detail, 3);
    if (prim == "sphere") {
        Sphere(b, detail);
    } else if (prim == "capsule") {
        std::vector<Builder::P> prof;
        // The lower arc ends at radius 0.5, y = -0.5 and the upper one starts at radius 0.5, y =
        // 0.5. Revolve spans that gap with the straight wall, so the capsule reaches from y = -1
        // to 1.
        Sphere(b, detail, -kPi / 2, 0, -0.5f, &prof);
        Sphere(b, detail, 0, kPi / 2, 0.5f, &prof);
        b.Revolve(prof, detail);
    } else if (prim == "cylinder") {
        b.Revolve({{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, detail);
        b.Cap(0.5f, 1, true, detail);
        b.Cap(0.5f, -1, false, detail);
    } else if (prim == "cone") {
        // Base of diameter 1 at y = 0, tip at y = 1.
        float len = std::sqrt(1 + 0.25f);
        // The side runs along (-0.5, 1) in the profile plane, so its normal is (1, 0.5) divided by
        // the length 1.118, about (0.894, 0.447).
        b.Revolve({{0.5f, 0, 1 / len, 0.5f / len}, {0.0f, 1, 1 / len, 0.5f / len}}, detail);
        b.Cap(0.5f, 0, false, detail);
    } else if (prim == "plane") {
        b.Face({0, 0, 0}, {0, 0, 5}, {5, 0, 0});
    } else if (prim == "quad") {
        b.Face({0, 0, 0}, {0, 0.5f, 0}, {0.5f, 0, 0});  // faces -z
    } else {  // cube
        const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int i = 0; i < 3; ++i)
            for (float sgn : {1.0f, -1.0f}) {
                // Taking v = n x u makes Face's u x v come out as n again for either sign: with n
                // = -x and u = y, v is -z, and y x -z = -x.
                Vec3 n = axes[i] * sgn, u = axes[(i + 1) % 3], v = Cross(n, u);
                b.Face(n * 0.5f, u * 0.5f, v * 0.5f);
            }
    }
}

namespace {

Quat Euler(float x, float y, float z) { return Quat::Euler(x, y, z); }

// A model: parts added to a mesh.
struct Model {
    MeshData mesh;
    void Part(const std::string& prim, Vec3 pos, Vec3 scale, PartColor c, Quat rot = {}, int detail = 14) {
        AddPrimitive(mesh, prim, Mat4::TRS(pos, rot, scale), c, detail);
    }
};

PartColor Shade(float k) { return {k, k, k, false}; }
PartColor Own(float r, float g, float b) { return {r, g, b, true}; }

// The props scene files draw with a model of their own here: a rock, a crate and a flag.
void Rock(Model& m) {
    m.mesh.base = {0.55f, 0.55f, 0.56f, false};
    m.Part("sphere", {0, 0.3f, 0}, {1.2f, 0.75f, 1.0f}, Shade(1), Euler(0, 20, 8), 7);
    m.Part("sphere", {0.35f, 0.25f, 0.2f}, {0.6f, 0.5f, 0.6f}, Shade(0.9f), Euler(10, 0, 0), 6);
}

std::map<std::string, std::function<void(Model&)>> Models() {
    std::map<std::string, std::function<void(Model&)>> t;
    t["rock"] = Rock;
    t["crate"] = [](Model& m) {
        m.mesh.base = {0.7f, 0.52f, 0.3f, false};
        m.Part("cube", {0, 0.5f, 0}, {1, 1, 1}, Shade(1));
        // The bands reach from 0.495 to 0.515 in z, through the crate's face at 0.5, so the two
        // surfaces do not share a plane and flicker.
        for (float side : {-1.0f, 1.0f}) m.Part("cube", {0, 0.5f, side * 0.505f}, {1.02f, 0.15f, 0.02f}, Shade(0.75f));
    };
    t["flag"] = [](Model& m) {
        m.mesh.base = {0.95f, 0.25f, 0.2f, false};
        m.Part("cylinder", {0, 1, 0}, {0.06f, 1, 0.06f}, Own(0.85f, 0.85f, 0.85f), {}, 6);
        m.Part("cube", {0.35f, 1.7f, 0}, {0.6f, 0.4f, 0.02f}, Shade(1));
    };
    return t;
}

std::string Lower(std::string s) {
    for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

}  // namespace

std::vector<std::string> MeshNames() {
    // Keep these names in step with `prims` in BuildMesh. The props follow in the map's
    // alphabetical order.
    std::vector<std::string> names = {"cube", "sphere", "capsule", "cylinder", "plane", "quad", "cone"};
    for (auto& [n, f] : Models()) names.push_back(n);
    return names;
}

MeshData BuildMesh(const std::string& rawName, bool* known) {
    std::string name = Lower(rawName);
    if (known) *known = true;
    static const char* prims[] = {"cube", "sphere", "capsule", "cylinder", "plane", "quad", "cone"};
    for (const char* p : prims)
        if (name == p) {
            MeshData d;
            AddPrimitive(d, name, Mat4{}, Shade(1), name == "sphere" || name == "capsule" ? 20 : 16);
            return d;
        }
    auto models = Models();
    if (auto it = models.find(name); it != models.end()) {
        Model m;
        it->second(m);
        // A member is not moved on return by itself: without std::move the whole mesh would be
        // copied.
        return std::move(m.mesh);
    }
    if (known) *known = false;
    // Something this build has no model for: a small neutral box standing on its origin.
    MeshData d;
    d.base = {0.7f, 0.7f, 0.68f, false};
    AddPrimitive(d, "cube", Mat4::TRS({0, 0.25f, 0}, {}, {0.5f, 0.5f, 0.5f}), Shade(1));
    return d;
}

}  // namespace mg::gfx
