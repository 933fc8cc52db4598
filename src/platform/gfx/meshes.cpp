/*
 * Builds coloured triangle meshes in code. AddPrimitive picks a basic shape and has a Builder
 * append its transformed vertices and indices to the caller's mesh, so repeated calls pile parts
 * up in one mesh. The model functions do this through Model::Part and are kept in a table under
 * lower-case names. BuildMesh looks a name up among the primitives, then in that table, and
 * otherwise returns a small grey box. Triangles are wound so that (second - first) x (third -
 * first) points out of the shape, and new shapes must keep to this.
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

// Appends to a mesh and never clears it. It holds references, so the mesh and the matrix must
// outlive it; nm must be the normal matrix of m.
struct Builder {
    MeshData& mesh;
    const Mat4& m;
    Mat4 nm;
    PartColor c;

    // Returns the new vertex's index for use in Tri. Normals go through the inverse transpose, so
    // they stay at right angles to surfaces under uneven scale, and are normalised since that
    // changes their length. The last number written is 1 for a colour with own set, else 0.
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
        // Faces share no vertices, even along a cube's edge: each needs its own normal there to
        // look flat.
        auto a = Vertex(o - u - v, n, 0, 0), b = Vertex(o + u - v, n, 1, 0), d = Vertex(o + u + v, n, 1, 1),
             e = Vertex(o - u + v, n, 0, 1);
        Tri(a, b, d);
        Tri(a, d, e);
    }
    // Revolves a profile (radius, height, normal in the profile plane) from bottom to top about the y axis.
    struct P {
        // The normal is given as a part away from the axis and a part along it.
        float r, y, nr, ny;
    };
    // Lays out one ring of segments + 1 vertices for each profile point. The last vertex of a ring
    // repeats the first position with u = 1; sharing it would run the texture backwards across the
    // final segment.
    void Revolve(const std::vector<P>& profile, int segments) {
        std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (std::size_t k = 0; k < profile.size(); ++k)
            for (int j = 0; j <= segments; ++j) {
                float a = 2 * kPi * j / segments;
                float ca = std::cos(a), sa = std::sin(a);
                const P& p = profile[k];
                // v goes from 0 at the bottom to 1 at the top; the max keeps a profile of one
                // point from dividing by zero.
                Vertex({p.r * ca, p.y, p.r * sa}, {p.nr * ca, p.ny, p.nr * sa}, static_cast<float>(j) / segments,
                       static_cast<float>(k) / std::max<std::size_t>(profile.size() - 1, 1));
            }
        // Index of column j in ring k: with 14 segments, ring 2 column 3 is first + 2 * 15 + 3 =
        // first + 33.
        auto at = [&](std::size_t k, int j) { return first + static_cast<std::uint32_t>(k * (segments + 1) + j); };
        for (std::size_t k = 0; k + 1 < profile.size(); ++k)
            for (int j = 0; j < segments; ++j) {
                // a and b lie on the lower ring, e and d above them. The winding faces outwards
                // only if the profile runs from bottom to top.
                auto a = at(k, j), b = at(k, j + 1), d = at(k + 1, j + 1), e = at(k + 1, j);
                // At a pole (radius 0) one of the two triangles has no area.
                if (profile[k].r > 0) Tri(a, d, b);
                if (profile[k + 1].r > 0) Tri(a, e, d);
            }
    }
    // Adds its own rim vertices, because those of Revolve carry side normals and would round off
    // the edge.
    void Cap(float r, float y, bool up, int segments) {
        Vec3 n{0, up ? 1.0f : -1.0f, 0};
        auto centre = Vertex({0, y, 0}, n, 0.5f, 0.5f);
        std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int j = 0; j <= segments; ++j) {
            float a = 2 * kPi * j / segments;
            Vertex({r * std::cos(a), y, r * std::sin(a)}, n, 0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
        }
        for (int j = 0; j < segments; ++j) {
            // The rim runs from x towards z, so the top cap takes it backwards to face up and the
            // bottom cap takes it forwards to face down.
            if (up) Tri(centre, first + j + 1, first + j);
            else Tri(centre, first + j, first + j + 1);
        }
    }
};

// Makes an arc of radius 0.5 between two latitudes. With a profile passed in, it only appends
// points to it, so that a capsule can join two halves before revolving.
void Sphere(Builder& b, int detail, float yLow = -kPi / 2, float yHigh = kPi / 2, float centreY = 0,
            std::vector<Builder::P>* into = nullptr) {
    std::vector<Builder::P> local, &prof = into ? *into : local;
    // Detail 14 gives 7 bands, hence 8 profile points.
    int rings = std::max(3, detail / 2);
    for (int k = 0; k <= rings; ++k) {
        float a = yLow + (yHigh - yLow) * k / rings;
        // The cosine of a float near pi / 2 is not exactly 0, so poles are set to 0 by hand: the
        // ring closes to a point and Revolve's radius test drops the empty triangles. An arc that
        // ends at the equator keeps its real cosine, 1.
        float c = k == 0 && yLow <= -kPi / 2 ? 0 : k == rings && yHigh >= kPi / 2 ? 0 : std::cos(a);
        prof.push_back({0.5f * c, centreY + 0.5f * std::sin(a), c, std::sin(a)});
    }
    if (!into) b.Revolve(prof, detail);
}

}  // namespace

// An unknown name becomes a cube. Detail is the number of segments round the axis, at least 3;
// cube, plane and quad ignore it.
void AddPrimitive(MeshData& mesh, const std::string& prim, const Mat4& m, PartColor c, int detail) {
    Builder b{mesh, m, m.NormalMatrix(), c};
    detail = std::max(detail, 3);
    if (prim == "sphere") {
        Sphere(b, detail);
    } else if (prim == "capsule") {
        // The lower half is centred at y = -0.5 and the upper at 0.5. Both have radius 0.5 at
        // their equators, so the band between them forms the straight wall, and the whole reaches
        // from -1 to 1.
        std::vector<Builder::P> prof;
        Sphere(b, detail, -kPi / 2, 0, -0.5f, &prof);
        Sphere(b, detail, 0, kPi / 2, 0.5f, &prof);
        b.Revolve(prof, detail);
    } else if (prim == "cylinder") {
        // The cylinder is 2 high, so a part's y scale is half its height: the tree trunk, scaled
        // 1.5 at y = 1.5, stands from 0 to 3.
        b.Revolve({{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, detail);
        b.Cap(0.5f, 1, true, detail);
        b.Cap(0.5f, -1, false, detail);
    } else if (prim == "cone") {
        // Base of diameter 1 at y = 0, tip at y = 1.
        float len = std::sqrt(1 + 0.25f);
        // The side moves in 0.5 while rising 1, so its normal is (1, 0.5) / 1.118 = (0.894,
        // 0.447). The tip has one vertex per column to keep a separate normal for each direction.
        b.Revolve({{0.5f, 0, 1 / len, 0.5f / len}, {0.0f, 1, 1 / len, 0.5f / len}}, detail);
        b.Cap(0.5f, 0, false, detail);
    } else if (prim == "plane") {
        // 10 by 10 and facing +y, since z x x = y; swapping the two extents would turn it face
        // down.
        b.Face({0, 0, 0}, {0, 0, 5}, {5, 0, 0});
    } else if (prim == "quad") {
        b.Face({0, 0, 0}, {0, 0.5f, 0}, {0.5f, 0, 0});  // faces -z
    } else {  // cube
        const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int i = 0; i < 3; ++i)
            for (float sgn : {1.0f, -1.0f}) {
                // v = n x u makes u x v equal n, so both signs face outwards: for +x, u is y, v is
                // z, and y x z = x.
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
    // Scale applies first, along the shape's own axes, then rotation, then position. A tilted
    // cylinder is thus still sized by its y scale.
    void Part(const std::string& prim, Vec3 pos, Vec3 scale, PartColor c, Quat rot = {}, int detail = 14) {
        AddPrimitive(mesh, prim, Mat4::TRS(pos, rot, scale), c, detail);
    }
};

// A grey with own unset, used for parts in the model's main colour; k above 1 marks a part lighter
// than the rest.
PartColor Shade(float k) { return {k, k, k, false}; }
// A fixed colour of the part's own, such as eyes, trunks and roofs.
PartColor Own(float r, float g, float b) { return {r, g, b, true}; }

// Mice and rats: an egg body, a round head with a snout, big ears, a long tail.
void Rodent(Model& m, float len, float earSize, float tailLen, PartColor ear) {
    // Every size and position is multiplied by s, and the ear and tail sizes are fractions of it:
    // the rat, at 1.6 with tailLen 1.0, gets a tail 1.6 long.
    float s = len;
    m.Part("sphere", {0, 0.27f * s, -0.05f * s}, Vec3{0.52f, 0.44f, 0.9f} * s, Shade(1));
    m.Part("sphere", {0, 0.34f * s, 0.42f * s}, Vec3{0.36f, 0.34f, 0.42f} * s, Shade(1));
    m.Part("sphere", {0, 0.30f * s, 0.62f * s}, Vec3{0.14f, 0.13f, 0.22f} * s, Shade(0.95f));
    m.Part("sphere", {0, 0.31f * s, 0.73f * s}, Vec3{0.06f, 0.06f, 0.06f} * s, Own(0.92f, 0.5f, 0.55f), {}, 8);
    // Parts come in mirrored pairs: side flips x and the turns that lean an ear outwards.
    for (float side : {-1.0f, 1.0f}) {
        m.Part("sphere", {side * 0.14f * s, 0.54f * s, 0.36f * s}, Vec3{earSize, earSize, 0.05f} * s, ear,
               Euler(0, side * 20, side * 15), 10);
        m.Part("sphere", {side * 0.1f * s, 0.42f * s, 0.58f * s}, Vec3{0.055f, 0.055f, 0.055f} * s, Own(0.04f, 0.04f, 0.05f),
               {}, 8);
        for (float fz : {-0.32f, 0.22f})
            m.Part("sphere", {side * 0.17f * s, 0.04f * s, fz * s}, Vec3{0.1f, 0.07f, 0.14f} * s,
                   Own(0.9f, 0.62f, 0.62f), {}, 8);
    }
    // The tail leaves the back and trails behind, a little raised.
    float tl = tailLen * s;
    // The y scale is half the tail's length because a cylinder is 2 high, and the centre sits that
    // same half behind the back. A turn of -80 rather than -90 leaves it 10 degrees off level.
    m.Part("cylinder", {0, 0.2f * s, -0.5f * s - tl * 0.5f}, Vec3{0.045f * s, tl * 0.5f, 0.045f * s},
           Own(0.9f, 0.62f, 0.64f), Euler(-80, 0, 0), 6);
}

// Built at fixed size with the head towards +z. The body is a capsule turned to lie along z, from
// -0.85 to 0.65.
void Cat(Model& m) {
    m.Part("capsule", {0, 0.85f, -0.1f}, {0.7f, 0.75f, 0.7f}, Shade(1), Euler(90, 0, 0));
    m.Part("sphere", {0, 1.25f, 0.85f}, {0.7f, 0.62f, 0.62f}, Shade(1));
    m.Part("sphere", {0, 1.12f, 1.12f}, {0.3f, 0.22f, 0.2f}, Shade(1.08f));
    m.Part("sphere", {0, 1.18f, 1.2f}, {0.08f, 0.06f, 0.06f}, Own(0.85f, 0.45f, 0.5f), {}, 8);
    for (float side : {-1.0f, 1.0f}) {
        // Detail 4 turns the cone into a four-sided pyramid.
        m.Part("cone", {side * 0.2f, 1.45f, 0.8f}, {0.22f, 0.3f, 0.12f}, Shade(0.9f), Euler(0, 0, -side * 15), 4);
        m.Part("sphere", {side * 0.15f, 1.33f, 1.1f}, {0.12f, 0.12f, 0.06f}, Own(0.55f, 0.8f, 0.2f), {}, 8);
        // The pupil must stick out of the eye to be seen: the eye ends at z = 1.13, the pupil at
        // 1.145.
        m.Part("sphere", {side * 0.15f, 1.33f, 1.13f}, {0.04f, 0.09f, 0.03f}, Own(0.02f, 0.02f, 0.02f), {}, 6);
        for (float fz : {-0.7f, 0.5f})
            m.Part("cylinder", {side * 0.22f, 0.3f, fz}, {0.17f, 0.3f, 0.17f}, Shade(0.95f), {}, 8);
    }
    m.Part("cylinder", {0, 1.2f, -1.25f}, {0.1f, 0.55f, 0.1f}, Shade(0.9f), Euler(-35, 0, 0), 6);
}

void Tree(Model& m) {
    m.mesh.base = {0.3f, 0.62f, 0.25f, false};
    m.Part("cylinder", {0, 1.5f, 0}, {0.45f, 1.5f, 0.45f}, Own(0.42f, 0.28f, 0.16f), {}, 8);
    m.Part("sphere", {0, 3.8f, 0}, {2.6f, 2.4f, 2.6f}, Shade(1), {}, 10);
    m.Part("sphere", {0.8f, 4.8f, 0.3f}, {1.8f, 1.7f, 1.8f}, Shade(1.1f), {}, 10);
    m.Part("sphere", {-0.7f, 4.5f, -0.5f}, {1.6f, 1.5f, 1.6f}, Shade(0.9f), {}, 10);
}

void Pine(Model& m) {
    m.mesh.base = {0.2f, 0.45f, 0.25f, false};
    m.Part("cylinder", {0, 0.8f, 0}, {0.35f, 0.8f, 0.35f}, Own(0.4f, 0.27f, 0.15f), {}, 8);
    // Cones start at 1.2, 2.4 and 3.6 and are 2 high, so each overlaps the next by 0.8; widths go
    // 2.6, 2.0, 1.4.
    for (int i = 0; i < 3; ++i)
        m.Part("cone", {0, 1.2f + i * 1.2f, 0}, Vec3{2.6f - i * 0.6f, 2.0f, 2.6f - i * 0.6f}, Shade(1 - i * 0.05f), {}, 10);
}

void House(Model& m) {
    m.mesh.base = {0.92f, 0.86f, 0.72f, false};
    m.Part("cube", {0, 1.5f, 0}, {4, 3, 4}, Shade(1));
    // A four-sided cone has its corners on the axes, so the turn by 45 degrees puts them over the
    // walls' corners. Corner radius 3.1 gives sides of 4.38, a small overhang on the 4 wide walls.
    m.Part("cone", {0, 3, 0}, {6.2f, 2.2f, 6.2f}, Own(0.62f, 0.22f, 0.18f), Euler(0, 45, 0), 4);
    // The wall ends at z = 2 and the door reaches 2.035; flush faces would flicker.
    m.Part("cube", {0, 0.9f, 2.01f}, {0.9f, 1.8f, 0.05f}, Own(0.4f, 0.25f, 0.14f));
    for (float side : {-1.0f, 1.0f}) m.Part("cube", {side * 1.2f, 1.9f, 2.01f}, {0.7f, 0.7f, 0.05f}, Own(0.6f, 0.8f, 0.95f));
    m.Part("cube", {1.1f, 3.6f, -0.6f}, {0.5f, 1.4f, 0.5f}, Own(0.55f, 0.3f, 0.25f));
}

// Few segments, 7 and 6, give the stones an angular outline.
void Rock(Model& m) {
    m.mesh.base = {0.55f, 0.55f, 0.56f, false};
    m.Part("sphere", {0, 0.3f, 0}, {1.2f, 0.75f, 1.0f}, Shade(1), Euler(0, 20, 8), 7);
    m.Part("sphere", {0.35f, 0.25f, 0.2f}, {0.6f, 0.5f, 0.6f}, Shade(0.9f), Euler(10, 0, 0), 6);
}

// Builds a new table on each call. Keys must be lower case, because BuildMesh lowers the name
// before looking it up.
std::map<std::string, std::function<void(Model&)>> Models() {
    std::map<std::string, std::function<void(Model&)>> t;
    t["mouse"] = [](Model& m) {
        m.mesh.base = {0.62f, 0.58f, 0.55f, false};
        Rodent(m, 1.0f, 0.24f, 0.8f, Own(0.93f, 0.68f, 0.7f));
    };
    t["rat"] = [](Model& m) {
        m.mesh.base = {0.38f, 0.33f, 0.3f, false};
        Rodent(m, 1.6f, 0.16f, 1.0f, Shade(0.8f));
    };
    t["cat"] = [](Model& m) {
        m.mesh.base = {0.85f, 0.55f, 0.28f, false};
        Cat(m);
    };
    t["tree"] = Tree;
    t["pine"] = Pine;
    t["house"] = House;
    t["rock"] = Rock;
    t["stone"] = Rock;
    t["bush"] = [](Model& m) {
        m.mesh.base = {0.28f, 0.55f, 0.22f, false};
        m.Part("sphere", {0, 0.5f, 0}, {1.4f, 1.0f, 1.4f}, Shade(1), {}, 10);
        m.Part("sphere", {0.6f, 0.4f, 0.2f}, {0.9f, 0.8f, 0.9f}, Shade(0.9f), {}, 10);
        m.Part("sphere", {-0.5f, 0.45f, -0.3f}, {1.0f, 0.8f, 1.0f}, Shade(1.1f), {}, 10);
    };
    t["grass"] = [](Model& m) {
        m.mesh.base = {0.35f, 0.7f, 0.25f, false};
        // Blades are spread by a fixed turn of 2.4 radians at radii cycling through 0, 0.12 and
        // 0.24, so the tuft looks irregular yet comes out the same each time.
        for (int i = 0; i < 7; ++i) {
            float a = i * 2.4f, r = 0.12f * (i % 3);
            m.Part("cone", {r * std::cos(a), 0, r * std::sin(a)}, {0.08f, 0.5f + 0.08f * (i % 4), 0.08f}, Shade(1 - 0.05f * i),
                   Euler(8.0f * (i % 3) - 8, 0, 6.0f * (i % 2) - 3), 4);
        }
    };
    t["flower"] = [](Model& m) {
        m.mesh.base = {0.9f, 0.35f, 0.5f, false};
        m.Part("cylinder", {0, 0.3f, 0}, {0.04f, 0.3f, 0.04f}, Own(0.3f, 0.6f, 0.25f), {}, 6);
        for (int i = 0; i < 5; ++i) {
            float a = i * 2 * kPi / 5;
            m.Part("sphere", {0.1f * std::cos(a), 0.62f, 0.1f * std::sin(a)}, {0.14f, 0.05f, 0.14f}, Shade(1), {}, 8);
        }
        m.Part("sphere", {0, 0.64f, 0}, {0.09f, 0.06f, 0.09f}, Own(0.98f, 0.85f, 0.2f), {}, 8);
    };
    t["mushroom"] = [](Model& m) {
        m.mesh.base = {0.85f, 0.2f, 0.15f, false};
        m.Part("cylinder", {0, 0.2f, 0}, {0.15f, 0.2f, 0.15f}, Own(0.95f, 0.92f, 0.82f), {}, 8);
        m.Part("sphere", {0, 0.4f, 0}, {0.55f, 0.35f, 0.55f}, Shade(1), {}, 10);
        m.Part("sphere", {0.12f, 0.55f, 0.08f}, {0.08f, 0.04f, 0.08f}, Own(1, 1, 1), {}, 6);
    };
    t["cheese"] = [](Model& m) {
        m.mesh.base = {0.98f, 0.82f, 0.3f, false};
        // With 3 segments the cylinder becomes a triangular block, the wedge of cheese.
        m.Part("cylinder", {0, 0.2f, 0}, {0.8f, 0.2f, 0.8f}, Shade(1), Euler(0, 30, 0), 3);
        m.Part("sphere", {0.1f, 0.4f, 0.05f}, {0.1f, 0.03f, 0.1f}, Shade(0.75f), {}, 6);
    };
    t["apple"] = [](Model& m) {
        m.mesh.base = {0.85f, 0.15f, 0.12f, false};
        m.Part("sphere", {0, 0.25f, 0}, {0.5f, 0.46f, 0.5f}, Shade(1), {}, 12);
        m.Part("cylinder", {0, 0.52f, 0}, {0.03f, 0.06f, 0.03f}, Own(0.4f, 0.25f, 0.1f), {}, 5);
        m.Part("sphere", {0.07f, 0.55f, 0}, {0.12f, 0.03f, 0.06f}, Own(0.3f, 0.65f, 0.2f), {}, 6);
    };
    t["seed"] = [](Model& m) {
        m.mesh.base = {0.85f, 0.7f, 0.45f, false};
        m.Part("sphere", {0, 0.08f, 0}, {0.14f, 0.14f, 0.24f}, Shade(1), {}, 8);
    };
    t["berry"] = [](Model& m) {
        m.mesh.base = {0.45f, 0.1f, 0.45f, false};
        m.Part("sphere", {0, 0.12f, 0}, {0.24f, 0.24f, 0.24f}, Shade(1), {}, 8);
    };
    t["bread"] = [](Model& m) {
        m.mesh.base = {0.85f, 0.6f, 0.3f, false};
        m.Part("capsule", {0, 0.22f, 0}, {0.45f, 0.4f, 0.4f}, Shade(1), Euler(90, 0, 0), 10);
    };
    t["water"] = [](Model& m) {
        m.mesh.base = {0.3f, 0.55f, 0.9f, false};
        m.Part("cylinder", {0, 0.02f, 0}, {2, 0.02f, 1.5f}, Shade(1), {}, 16);
    };
    // Copies the function stored above, so an alias must come after its original; before it, the
    // copy would be empty.
    t["puddle"] = t["water"];
    t["branch"] = [](Model& m) {
        m.mesh.base = {0.5f, 0.34f, 0.2f, false};
        m.Part("cylinder", {0, 0.06f, 0}, {0.08f, 0.6f, 0.08f}, Shade(1), Euler(90, 0, 0), 6);
        m.Part("cylinder", {0.12f, 0.08f, 0.2f}, {0.04f, 0.22f, 0.04f}, Shade(0.9f), Euler(90, 40, 0), 5);
        m.Part("sphere", {-0.1f, 0.1f, -0.35f}, {0.16f, 0.04f, 0.1f}, Own(0.35f, 0.62f, 0.25f), {}, 6);
    };
    t["stick"] = t["branch"];
    t["twig"] = t["branch"];
    t["leaf"] = [](Model& m) {
        m.mesh.base = {0.35f, 0.65f, 0.25f, false};
        m.Part("sphere", {0, 0.03f, 0}, {0.3f, 0.04f, 0.5f}, Shade(1), {}, 8);
    };
    t["straw"] = [](Model& m) {
        m.mesh.base = {0.9f, 0.8f, 0.45f, false};
        // The stalks fan out at -20, -5, 10 and 25 degrees.
        for (int i = 0; i < 4; ++i)
            m.Part("cylinder", {0.05f * i - 0.08f, 0.03f, 0}, {0.03f, 0.4f, 0.03f}, Shade(1 - 0.05f * i),
                   Euler(90, 15.0f * i - 20, 0), 4);
    };
    t["nest"] = [](Model& m) {
        m.mesh.base = {0.6f, 0.45f, 0.25f, false};
        // Twelve capsules stand 30 degrees apart on a ring of radius 0.6. Euler takes degrees, so
        // a is converted: at i = 3 the turn is -90.
        for (int i = 0; i < 12; ++i) {
            float a = i * 2 * kPi / 12;
            m.Part("capsule", {0.6f * std::cos(a), 0.15f, 0.6f * std::sin(a)}, {0.18f, 0.22f, 0.18f}, Shade(0.9f + 0.02f * (i % 5)),
                   Euler(90, -a * 180 / kPi, 0), 6);
        }
        m.Part("cylinder", {0, 0.04f, 0}, {1.1f, 0.04f, 1.1f}, Shade(0.7f), {}, 12);
    };
    t["log"] = [](Model& m) {
        m.mesh.base = {0.45f, 0.3f, 0.17f, false};
        m.Part("cylinder", {0, 0.4f, 0}, {0.8f, 1.2f, 0.8f}, Shade(1), Euler(0, 0, 90), 10);
    };
    t["crate"] = [](Model& m) {
        m.mesh.base = {0.7f, 0.52f, 0.3f, false};
        m.Part("cube", {0, 0.5f, 0}, {1, 1, 1}, Shade(1));
        // The bands reach z = 0.515, just proud of the box face at 0.5.
        for (float side : {-1.0f, 1.0f}) m.Part("cube", {0, 0.5f, side * 0.505f}, {1.02f, 0.15f, 0.02f}, Shade(0.75f));
    };
    t["box"] = t["crate"];
    t["fence"] = [](Model& m) {
        m.mesh.base = {0.75f, 0.6f, 0.4f, false};
        for (float x : {-1.0f, 0.0f, 1.0f}) m.Part("cube", {x, 0.5f, 0}, {0.12f, 1.0f, 0.12f}, Shade(0.9f));
        for (float y : {0.35f, 0.75f}) m.Part("cube", {0, y, 0}, {2.2f, 0.1f, 0.06f}, Shade(1));
    };
    t["flag"] = [](Model& m) {
        m.mesh.base = {0.95f, 0.25f, 0.2f, false};
        m.Part("cylinder", {0, 1, 0}, {0.06f, 1, 0.06f}, Own(0.85f, 0.85f, 0.85f), {}, 6);
        m.Part("cube", {0.35f, 1.7f, 0}, {0.6f, 0.4f, 0.02f}, Shade(1));
    };
    t["bowl"] = [](Model& m) {
        m.mesh.base = {0.8f, 0.8f, 0.85f, false};
        m.Part("cylinder", {0, 0.12f, 0}, {0.8f, 0.12f, 0.8f}, Shade(1), {}, 16);
        // The blue disc tops out at 0.26, above the bowl's 0.24, or it would be hidden inside.
        m.Part("cylinder", {0, 0.2f, 0}, {0.65f, 0.06f, 0.65f}, Own(0.35f, 0.6f, 0.9f), {}, 16);
    };
    return t;
}

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for negative char values.
    for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

}  // namespace

// Primitives come first, then the models in alphabetical order, aliases included. The primitive
// names are listed again in BuildMesh, so the two lists must change together.
std::vector<std::string> MeshNames() {
    std::vector<std::string> names = {"cube", "sphere", "capsule", "cylinder", "plane", "quad", "cone"};
    for (auto& [n, f] : Models()) names.push_back(n);
    return names;
}

// Case does not matter in the name. The flag known may be null; it is set to true up front and
// turned false only for the fallback box.
MeshData BuildMesh(const std::string& rawName, bool* known) {
    std::string name = Lower(rawName);
    if (known) *known = true;
    static const char* prims[] = {"cube", "sphere", "capsule", "cylinder", "plane", "quad", "cone"};
    for (const char* p : prims)
        if (name == p) {
            MeshData d;
            // Sphere and capsule curve in both directions, so they get more segments.
            AddPrimitive(d, name, Mat4{}, Shade(1), name == "sphere" || name == "capsule" ? 20 : 16);
            return d;
        }
    // Held in a local so that the table outlives the iterator while the model function runs.
    auto models = Models();
    if (auto it = models.find(name); it != models.end()) {
        Model m;
        it->second(m);
        // A member of a local is not moved on return by itself; without the move the vertices
        // would be copied.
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
