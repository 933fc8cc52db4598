// The models MeshRenderer names: every one builds, faces outwards, and an unknown name is a small box.
#include <gtest/gtest.h>

#include "platform/gfx/meshes.h"
#include "platform/gfx/textures.h"

namespace {

using mg::Vec3;

Vec3 P(const mg::gfx::Vertex3D& v) { return {v.px, v.py, v.pz}; }
Vec3 N(const mg::gfx::Vertex3D& v) { return {v.nx, v.ny, v.nz}; }

TEST(Meshes, EveryNameBuildsTrianglesWoundAsTheirNormalsFace) {
    for (auto& name : mg::gfx::MeshNames()) {
        // Starts at the opposite of the expected answer, so the check passes only if BuildMesh
        // really sets it.
        bool known = false;
        auto m = mg::gfx::BuildMesh(name, &known);
        EXPECT_TRUE(known) << name;
        ASSERT_FALSE(m.indices.empty()) << name;
        ASSERT_EQ(m.indices.size() % 3, 0u) << name;
        int agree = 0, against = 0;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            ASSERT_LT(m.indices[i + 2], m.vertices.size()) << name;
            const auto &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
            // The cross product of two edges points to the side from which the corners run
            // anticlockwise. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1); with vertex normals
            // along +z the dot product is 3, so the triangle agrees. A dot product of exactly 0
            // counts as against.
            Vec3 face = Cross(P(b) - P(a), P(c) - P(a));
            // A triangle without area has no direction and would otherwise be counted as against.
            if (face.Length() < 1e-9f) continue;  // the tip of a cone, a pole of a sphere
            (Dot(face, N(a) + N(b) + N(c)) > 0 ? agree : against)++;
        }
        EXPECT_EQ(against, 0) << name << ": " << against << " triangles face inwards";
        // Without this, a mesh whose triangles were all skipped above would pass.
        EXPECT_GT(agree, 0) << name;
    }
}

TEST(Meshes, PrimitivesHaveTheirUsualSizesAndUnknownNamesAreASmallBox) {
    // Axis 0 is x, 1 is y, and any other value z. The bounds start inside out, so the first vertex
    // replaces both; a mesh without vertices keeps them and fails the checks.
    auto extent = [](const mg::gfx::MeshData& m, float& lo, float& hi, int axis) {
        lo = 1e9f, hi = -1e9f;
        for (auto& v : m.vertices) {
            float x = axis == 0 ? v.px : axis == 1 ? v.py : v.pz;
            lo = std::min(lo, x), hi = std::max(hi, x);
        }
    };
    const struct {
        const char* name;
        float ylo, yhi, xlo, xhi;
    } cases[] = {
        {"cube", -0.5f, 0.5f, -0.5f, 0.5f},     {"Sphere", -0.5f, 0.5f, -0.5f, 0.5f},
        {"capsule", -1, 1, -0.5f, 0.5f},        {"cylinder", -1, 1, -0.5f, 0.5f},
        {"plane", 0, 0, -5, 5},                 {"no such thing", 0, 0.5f, -0.25f, 0.25f},
    };
    for (auto& c : cases) {
        // True beforehand, so the unknown name's row proves that BuildMesh clears the flag.
        bool known = true;
        auto m = mg::gfx::BuildMesh(c.name, &known);
        EXPECT_EQ(known, std::string(c.name) != "no such thing") << c.name;
        float lo, hi;
        extent(m, lo, hi, 1);
        EXPECT_NEAR(lo, c.ylo, 1e-4f) << c.name;
        EXPECT_NEAR(hi, c.yhi, 1e-4f) << c.name;
        extent(m, lo, hi, 0);
        EXPECT_NEAR(lo, c.xlo, 1e-4f) << c.name;
        EXPECT_NEAR(hi, c.xhi, 1e-4f) << c.name;
    }
    // The props stand on their origin.
    for (const char* prop : {"crate", "flag"}) {
        float lo, hi;
        extent(mg::gfx::BuildMesh(prop), lo, hi, 1);
        EXPECT_NEAR(lo, 0, 1e-4f) << prop;
        EXPECT_GT(hi, 0.9f) << prop;
    }
}

TEST(Patterns, ShapesAreClearAroundAndSurfacesAreOpaque) {
    const int n = 32;
    // Four bytes a pixel, row by row, alpha last: the middle pixel (16, 16) is at (16 * 32 + 16) *
    // 4 + 3 = 2115.
    auto alphaAt = [&](const std::vector<std::uint8_t>& px, int x, int y) { return px[(y * n + x) * 4 + 3]; };
    for (const char* shape : {"star", "circle", "heart"}) {
        auto px = mg::gfx::MakePattern(shape, {1, 0.8f, 0.2f, 1}, n);
        EXPECT_EQ(alphaAt(px, 0, 0), 0) << shape;
        EXPECT_EQ(alphaAt(px, n / 2, n / 2), 255) << shape;
    }
    auto bricks = mg::gfx::MakePattern("bricks", {0.6f, 0.5f, 0.4f, 1}, n);
    EXPECT_EQ(alphaAt(bricks, 0, 0), 255);
    bool varied = false;
    // Compares each later pixel's first byte with that of pixel 0; a flat fill would leave this
    // false.
    for (int i = 4; i < n * n * 4; i += 4) varied = varied || bricks[i] != bricks[0];
    EXPECT_TRUE(varied);
}

}  // namespace
