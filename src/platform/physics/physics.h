// Physics: colliders, rigid bodies and a character controller on scene objects, trigger notifications and ray
// casts. The world steps at the engine's fixed step (0.02 s); game code reaches it through the components and the
// static functions of Physics.
//
// How the world sees objects:
// - A collider on an object without a Rigidbody is static: it stays where its object is and follows it when code
//   moves the object (the move is picked up before the next physics step). Static solid colliders are also level
//   geometry for the navigation mesh (StaticGeometrySource).
// - The solid colliders of an object with a Rigidbody move with it as one body; the simulation writes the body's
//   pose back to the object after every step. Setting the object's position or rotation from code teleports the
//   body before the next step.
// - A CharacterController is a capsule moved by Move() (collide and slide), not by the simulation.
// - Trigger colliders never block anything and never stop rays. A trigger reports the colliders overlapping it as
//   long as one side moves (has a Rigidbody or is a CharacterController): enter on the first physics step of an
//   overlap, stay on every physics step of it (the first included) and exit when it ends. Both objects' enabled
//   behaviours hear each notification. Within a step, exits go first, then enters, then stays; each group in the
//   order the overlaps began, and within an overlap the collider that joined the world first is told first.
// - A collider leaves the world when it is disabled or its object is deactivated or removed: its overlaps end with
//   an exit to the other side, and nothing more reaches the one that left. Colliders on the same object, or on an
//   object and one below it, never overlap each other.
// - A disabled CharacterController neither moves nor blocks (rays, bodies and other characters pass through it),
//   but it keeps its place in the trigger volumes it stands in and follows its object when code moves it, so moving
//   a switched-off character out of a volume from code still ends that overlap with an exit.
// - Trigger notifications go to the behaviours on the collider's own object (not to its parents).
// - Values the world cannot take (not finite, or beyond a million units: a pose, scale, collider centre or size,
//   mesh vertex, mass or velocity) keep their object out of the world, with one logged error naming the object and
//   the value; it joins again once they are sound. Such a Move, MovePosition or SetVelocity is ignored with an error.
// - Components join the world when they are enabled, so the engine needs its PhysicsSystem before a scene loads.
//   Objects moved by code are picked up at the start of each physics step (and by Physics::SyncTransforms); a
//   character controller always moves from where its object is.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/character_motor.h"
#include "platform/engine.h"
#include "platform/geometry.h"
#include "platform/math.h"

namespace mg {

class PhysicsSystem;
class Rigidbody;

// The base of every collider. Not a component type of its own: scenes use the shapes below.
class Collider : public Behaviour {
public:
    static void Describe(TypeBuilder<Collider>& t);

    bool isTrigger = false;
    Vec3 center;  // offset of the shape from the object's origin, in the object's space

    // The rigid body the collider moves with (one on its own object), or null.
    Rigidbody* attachedRigidbody() const;
    // True while the collider is part of a physics world.
    bool inWorld() const { return world_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    enum class Shape { Box, Sphere, Capsule, Mesh, Character };
    Shape shape() const { return shape_; }

protected:
    explicit Collider(Shape s) : shape_(s) {}
    PhysicsSystem* world_ = nullptr;  // set while registered

private:
    friend class PhysicsSystem;
    Shape shape_;
};

// Sizes are in the object's space: the object's scale scales them.
class BoxCollider : public Collider, public StaticGeometrySource {
public:
    static void Describe(TypeBuilder<BoxCollider>& t);
    BoxCollider() : Collider(Shape::Box) {}

    Vec3 size{1, 1, 1};
    int navArea = 0;  // area type of its triangles for the navigation mesh: 0 an obstacle, 1.. walkable

    void AppendTriangles(TriangleSoup& out) const override;
};

class SphereCollider : public Collider, public StaticGeometrySource {
public:
    static void Describe(TypeBuilder<SphereCollider>& t);
    SphereCollider() : Collider(Shape::Sphere) {}

    float radius = 0.5f;
    int navArea = 0;

    void AppendTriangles(TriangleSoup& out) const override;
};

// A capsule along the object's y axis; `height` is the full length, end caps included.
class CapsuleCollider : public Collider, public StaticGeometrySource {
public:
    static void Describe(TypeBuilder<CapsuleCollider>& t);
    CapsuleCollider() : Collider(Shape::Capsule) {}

    float radius = 0.5f;
    float height = 2.0f;
    int navArea = 0;

    void AppendTriangles(TriangleSoup& out) const override;
};

// A static triangle mesh for level ground: either `vertices` and `indices` (three per triangle) in the object's
// space, or a generated shape named in `shape`:
//   "plane"       a flat 1 x 1 square at the object's origin, facing up (y), centred on it
//   "plane WxD"   the same, W wide along x and D deep along z ("plane 40x40")
// A named shape wins over the lists. Mesh colliders are static even on an object with a Rigidbody. The mesh is
// read when the collider joins the world; switch it off and on to rebuild it after editing the lists.
class MeshCollider : public Collider, public StaticGeometrySource {
public:
    static void Describe(TypeBuilder<MeshCollider>& t);
    MeshCollider() : Collider(Shape::Mesh) {}

    std::string mesh;  // a generated shape name, or "" for the lists
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    int navArea = 1;

    // The triangles in the object's space. False with `error` for an unknown shape name or broken lists.
    bool LocalTriangles(std::vector<Vec3>& verts, std::vector<int>& tris, std::string* error = nullptr) const;
    // Width and depth of a named plane; false when `mesh` names no plane.
    bool PlaneSize(float& width, float& depth) const;

    void AppendTriangles(TriangleSoup& out) const override;
};

enum class RigidbodyConstraints { None, FreezeAll };

// A simulated body: the solid colliders of its object, falling under gravity and pushed by collisions, unless
// kinematic (moved only by code) or frozen ("freezeAll": neither gravity nor collisions move or turn it; code and
// MovePosition still do).
class Rigidbody : public Behaviour {
public:
    static void Describe(TypeBuilder<Rigidbody>& t);

    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // Moves the body to a world position at the next physics step (the last call before the step wins).
    void MovePosition(Vec3 position);
    Vec3 position() const;
    Vec3 velocity() const;
    void SetVelocity(Vec3 v);

    // "none" or "freezeAll", as scene files write it. An unknown name logs a warning and leaves the constraints.
    std::string constraintsName() const;
    void SetConstraintsName(std::string name);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    PhysicsSystem* world_ = nullptr;
    bool hasMove_ = false;
    Vec3 moveTarget_;
    Vec3 velocity_;  // kept while the body is out of the world
};

// Bits of CharacterController::Move's result: which sides of the capsule touched something during the move.
enum CollisionFlags : int { CollisionNone = 0, CollisionSides = 1, CollisionAbove = 2, CollisionBelow = 4 };

// An upright capsule moved by Move(): it stops at solid colliders and slides along them, climbs steps up to
// `stepOffset` and slopes up to `slopeLimit` degrees, and stays on the ground when walking down slopes and steps.
// With `useGravity` the controller also falls on its own: every physics step it moves down by its fall speed,
// which grows while it is in the air and resets on landing. It does not push rigid bodies; they bump off it.
class CharacterController : public Collider, public CharacterMotor {
public:
    static void Describe(TypeBuilder<CharacterController>& t);
    CharacterController() : Collider(Shape::Character) {}

    float radius = 0.5f;
    float height = 2.0f;      // full length, caps included, along the world's up axis
    float stepOffset = 0.3f;  // the highest step it climbs
    float slopeLimit = 45;    // degrees: steeper ground is a wall it slides down from
    float skinWidth = 0.01f;  // gap it keeps from what it touches
    bool useGravity = true;

    // Moves by `motion` (world units) now, with collisions; returns CollisionFlags. Nothing while disabled.
    int Move(Vec3 motion) override;
    bool CanMove() const override { return inWorld() && isActiveAndEnabled(); }
    // Standing on walkable ground after the latest move (slopes up to slopeLimit count).
    bool isGrounded() const { return grounded_; }
    void SetGrounded(bool g) { grounded_ = g; }  // for scripted checks; the next move overwrites it
    int collisionFlags() const { return flags_; }
    float fallSpeed() const { return fallSpeed_; }  // current downward speed from gravity, units per second

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    bool grounded_ = false;
    int flags_ = CollisionNone;
    float fallSpeed_ = 0;
    bool recover_ = true;  // push out of solids before the next move (after a teleport or being switched on)
    bool groundChecked_ = false;  // a move since the last physics step looked for the ground
};

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

// The physics of the current engine, for game code. Without a physics system every query misses.
struct Physics {
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The closest solid collider along the ray from `origin` in `direction` (normalised here), within
    // `maxDistance`. Triggers never stop rays; a collider the ray starts inside is not hit.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = Infinity);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = Infinity);
    // Picks up objects moved by code now rather than before the next physics step.
    static void SyncTransforms();
    static PhysicsSystem* system();
};

// The physics world as an engine system: steps at FixedStep.
class PhysicsSystem : public EngineSystem, public SolidRays {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    Vec3 gravity{0, -9.81f, 0};

    void FixedStep(Engine& engine, float dt) override;
    void ObjectDeactivated(GameObject& go) override;

    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = Physics::Infinity);
    bool CastSolid(Vec3 origin, Vec3 direction, float maxDistance, SolidHit& hit) override;
    void SyncTransforms();

    // Counters for tests and benchmarks.
    std::size_t colliderCount() const;
    std::size_t overlapCount() const;  // trigger overlaps going on
    std::size_t shapesBuilt() const;   // collider shapes built since the world began

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    std::unique_ptr<Impl> impl_;
};

}  // namespace mg
