// The physics components' declarations, their shapes as level geometry, and the parts that need no world.
#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/number_text.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"

namespace mg {

// Binds the physics components to the type registry by name, describes their fields, and turns
// static colliders into world-space triangles for level geometry. Each AppendTriangles first
// checks that its collider is enabled, solid and not carried by a body, then builds points in the
// collider's space and maps them through a Placement into a shared TriangleSoup. Box, sphere and
// capsule go through AppendConvex, which fixes the winding; a mesh keeps the winding it was given.
// Throughout, the soup holds three indices and one area per triangle, and new indices are offset
// by the vertices already there.
void RegisterPhysicsTypes() {
    auto& r = Registry::Get();
    r.Register<BoxCollider>("BoxCollider");
    r.Register<SphereCollider>("SphereCollider");
    r.Register<CapsuleCollider>("CapsuleCollider");
    r.Register<MeshCollider>("MeshCollider");
    r.Register<Rigidbody>("Rigidbody");
    r.Register<CharacterController>("CharacterController");
}

// ---------------------------------------------------------------- declarations

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.inherit<Collider>().field("size", &BoxCollider::size).field("navArea", &BoxCollider::navArea);
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.inherit<Collider>().field("radius", &SphereCollider::radius).field("navArea", &SphereCollider::navArea);
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.inherit<Collider>()
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("navArea", &CapsuleCollider::navArea);
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& t) {
    t.inherit<Collider>()
        .field("mesh", &MeshCollider::mesh)
        .field("vertices", &MeshCollider::vertices)
        .field("indices", &MeshCollider::indices)
        .field("navArea", &MeshCollider::navArea);
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    // The constraints go through a getter and setter pair, so they are read and written as text
    // rather than as the enum's number.
    t.field("mass", &Rigidbody::mass)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .property("constraints", &Rigidbody::constraintsName, &Rigidbody::SetConstraintsName);
}

void CharacterController::Describe(TypeBuilder<CharacterController>& t) {
    // A controller is never a trigger: only its centre comes from the collider base.
    t.field<Vec3>("center", &CharacterController::center)
        .field("radius", &CharacterController::radius)
        .field("height", &CharacterController::height)
        .field("stepOffset", &CharacterController::stepOffset)
        .field("slopeLimit", &CharacterController::slopeLimit)
        .field("skinWidth", &CharacterController::skinWidth)
        .field("useGravity", &CharacterController::useGravity)
        .property("isGrounded", &CharacterController::isGrounded, &CharacterController::SetGrounded);
}

std::string Rigidbody::constraintsName() const {
    return constraints == RigidbodyConstraints::FreezeAll ? "freezeAll" : "none";
}

// The match is exact and case-sensitive: "FreezeAll" changes nothing and only logs a warning.
// Without a current engine an unknown name is ignored silently.
void Rigidbody::SetConstraintsName(std::string name) {
    if (name == "none") constraints = RigidbodyConstraints::None;
    else if (name == "freezeAll") constraints = RigidbodyConstraints::FreezeAll;
    else if (auto* e = Engine::CurrentOrNull())
        e->device.Log(LogLevel::Warning, "Rigidbody has no constraints \"" + name + "\" (none, freezeAll)");
}

// Mesh and character shapes report no body even when a Rigidbody sits beside them, which keeps
// mesh colliders static. Only the collider's own object is searched, and a disabled body counts as
// none, so its colliders then pass as static geometry.
Rigidbody* Collider::attachedRigidbody() const {
    if (shape_ == Shape::Character || shape_ == Shape::Mesh || !gameObject()) return nullptr;
    auto* rb = gameObject()->GetComponent<Rigidbody>();
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

// ---------------------------------------------------------------- level geometry

namespace {

// Where a point of a collider's shape (in the collider's space: its centre at the origin) lies in the world.
struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    Vec3 center;
    // The centre is added before scaling, so the offset grows with the object. With no rotation,
    // position (5,0,0), scale 2 and centre (0,1,0), the local point (0,0.5,0) lands at (5,3,0).
    Vec3 operator()(Vec3 local) const { return position + rotation * Scale(center + local, scale); }
};

// The collider must have a game object, as it is not checked here. World scale is the per-axis
// product up the parent chain: (1,2,1) under a parent of (2,2,2) gives (2,4,2).
Placement PlacementOf(const Collider& c) {
    const GameObject* go = c.gameObject();
    Vec3 s = go->localScale;
    for (const GameObject* p = go->parent(); p; p = p->parent()) s = Scale(s, p->localScale);
    return {go->position(), go->rotation(), s, c.center};
}

bool Contributes(const Collider& c) {
    return c.isActiveAndEnabled() && !c.isTrigger && !c.attachedRigidbody();
}

// Clamping comes before narrowing because a bare cast would wrap: 256 would become 0, an obstacle,
// instead of 255.
std::uint8_t AreaOf(int navArea) { return static_cast<std::uint8_t>(std::clamp(navArea, 0, 255)); }

// Appends a closed convex shape given in the collider's space, wound so each face looks away from its middle.
void AppendConvex(TriangleSoup& out, const Placement& at, const std::vector<Vec3>& verts,
                  const std::vector<int>& tris, std::uint8_t area) {
    const int base = static_cast<int>(out.vertices.size());
    // The collider's local origin, which lies inside the shape, taken to the world as the
    // reference for telling outward from inward.
    Vec3 middle = at({});
    for (Vec3 v : verts) out.vertices.push_back(at(v));
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        int a = base + tris[i], b = base + tris[i + 1], c = base + tris[i + 2];
        Vec3 va = out.vertices[a], vb = out.vertices[b], vc = out.vertices[c];
        Vec3 n = Cross(vb - va, vc - va);
        if (n.Length() < 1e-10f) continue;  // the flat band of a sphere's doubled equator, and the like
        // The test uses points already in the world, so faces come out right whatever order the
        // caller listed them in, and also under a mirroring negative scale.
        if (Dot(n, (va + vb + vc) / 3.0f - middle) < 0) std::swap(b, c);
        out.indices.insert(out.indices.end(), {a, b, c});
        // Pushed only after the degenerate check, so areas and index triples stay in step.
        out.areas.push_back(area);
    }
}

// A capsule along y with caps of `radius` and `halfSegment` between their centres; a sphere when that is 0.
void RoundShape(float radius, float halfSegment, std::vector<Vec3>& verts, std::vector<int>& tris) {
    constexpr int kSegments = 8, kRings = 6;  // rings from pole to pole; the equator is doubled for the capsule
    constexpr float kPi = 3.14159265f;
    std::vector<int> ringStart;
    auto addRing = [&](int i, float yOffset) {
        // The angle runs down from the top pole: with radius 0.5 and i = 2 it is 60 degrees,
        // giving y = 0.25 above the cap's centre and a ring radius of about 0.433.
        float theta = kPi * static_cast<float>(i) / kRings;
        float y = radius * std::cos(theta) + yOffset, r = radius * std::sin(theta);
        ringStart.push_back(static_cast<int>(verts.size()));
        for (int s = 0; s < kSegments; ++s) {
            float phi = 2 * kPi * static_cast<float>(s) / kSegments;
            verts.push_back({r * std::cos(phi), y, r * std::sin(phi)});
        }
    };
    // Rings 0 to 3 form the upper cap and 3 to 6 the lower, so 8 rings of 8 points. The band
    // between the two equators is the capsule's straight side; with halfSegment 0 it has no height
    // and AppendConvex drops it.
    for (int i = 0; i <= kRings / 2; ++i) addRing(i, halfSegment);
    for (int i = kRings / 2; i <= kRings; ++i) addRing(i, -halfSegment);
    for (std::size_t k = 0; k + 1 < ringStart.size(); ++k) {
        for (int s = 0; s < kSegments; ++s) {
            // The modulo joins the last segment back to the first, closing the ring.
            int a = ringStart[k] + s, b = ringStart[k] + (s + 1) % kSegments;
            int c = ringStart[k + 1] + s, d = ringStart[k + 1] + (s + 1) % kSegments;
            tris.insert(tris.end(), {a, b, c, b, d, c});
        }
    }
}

}  // namespace

void BoxCollider::AppendTriangles(TriangleSoup& out) const {
    if (!Contributes(*this)) return;
    Vec3 h = size * 0.5f;
    std::vector<Vec3> v;
    // Bits 0, 1 and 2 of i pick the sign of x, y and z, so corner 5 is (+x, -y, +z). The index
    // table below relies on this numbering.
    for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    // Two triangles per face; AppendConvex turns each outwards.
    std::vector<int> t = {0, 1, 3, 0, 3, 2, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                          2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 3, 7, 1, 7, 5};
    AppendConvex(out, PlacementOf(*this), v, t, AreaOf(navArea));
}

void SphereCollider::AppendTriangles(TriangleSoup& out) const {
    if (!Contributes(*this)) return;
    std::vector<Vec3> v;
    std::vector<int> t;
    RoundShape(radius, 0, v, t);
    AppendConvex(out, PlacementOf(*this), v, t, AreaOf(navArea));
}

void CapsuleCollider::AppendTriangles(TriangleSoup& out) const {
    if (!Contributes(*this)) return;
    std::vector<Vec3> v;
    std::vector<int> t;
    // The height includes both caps: height 2 and radius 0.5 leave a half segment of 0.5. A height
    // below twice the radius gives 0, a plain sphere of that radius.
    RoundShape(radius, std::max(0.0f, height * 0.5f - radius), v, t);
    AppendConvex(out, PlacementOf(*this), v, t, AreaOf(navArea));
}

// Accepts "plane" as 1 x 1, or "plane", one space and two sizes: "plane 40x20" sets width 40 and
// depth 20. The outputs are meaningful only on true, since the width may be written before the
// depth fails.
bool MeshCollider::PlaneSize(float& width, float& depth) const {
    std::string_view s = mesh;
    if (s.substr(0, 5) != "plane") return false;
    s.remove_prefix(5);
    if (s.empty()) {
        width = depth = 1;
        return true;
    }
    if (s.front() != ' ') return false;
    s.remove_prefix(1);
    auto x = s.find('x');
    if (x == std::string_view::npos) return false;
    auto number = [](std::string_view t, float& out) {
        // Infinity passes the positive test, so finiteness is checked as well.
        return mg::ParseFloat(t, out) && out > 0 && std::isfinite(out);
    };
    return number(s.substr(0, x), width) && number(s.substr(x + 1), depth);
}

// Both outputs are cleared first and filled only after the checks pass, so a failure leaves them
// empty. Empty lists with no mesh name succeed with no triangles.
bool MeshCollider::LocalTriangles(std::vector<Vec3>& verts, std::vector<int>& tris, std::string* error) const {
    verts.clear();
    tris.clear();
    if (!mesh.empty()) {
        float w = 0, d = 0;
        if (!PlaneSize(w, d)) {
            if (error) *error = "unknown mesh \"" + mesh + "\" (\"plane\" or \"plane WxD\")";
            return false;
        }
        // Wound to face up: cross(b - a, c - a) points along +y.
        verts = {{-w / 2, 0, -d / 2}, {w / 2, 0, -d / 2}, {w / 2, 0, d / 2}, {-w / 2, 0, d / 2}};
        tris = {0, 2, 1, 0, 3, 2};
        return true;
    }
    if (indices.size() % 3 != 0) {
        if (error) *error = "indices: " + std::to_string(indices.size()) + " is not a multiple of 3";
        return false;
    }
    // Each index is checked before anything is copied, so callers can use the result without
    // bounds checks of their own.
    for (int i : indices) {
        if (i < 0 || i >= static_cast<int>(vertices.size())) {
            if (error) *error = "indices: " + std::to_string(i) + " is not a vertex";
            return false;
        }
    }
    verts = vertices;
    tris = indices;
    return true;
}

void MeshCollider::AppendTriangles(TriangleSoup& out) const {
    if (!isActiveAndEnabled() || isTrigger) return;
    std::vector<Vec3> v;
    std::vector<int> t;
    // A broken mesh adds nothing to the soup, and no error is reported from here.
    if (!LocalTriangles(v, t)) return;
    Placement at = PlacementOf(*this);
    const int base = static_cast<int>(out.vertices.size());
    for (Vec3 p : v) out.vertices.push_back(at(p));
    for (int i : t) out.indices.push_back(base + i);
    // LocalTriangles guarantees a multiple of three, so the division gives exactly one area per
    // triangle.
    out.areas.insert(out.areas.end(), t.size() / 3, AreaOf(navArea));
}

}  // namespace mg
