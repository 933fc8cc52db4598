// Inside the physics module only: the world's bodies and colliders as the Bullet library holds them, and the small
// helpers shared by the files that build bodies (bodies.cpp), step the world (step.cpp), keep trigger overlaps
// (triggers.cpp), cast rays (rays.cpp), sweep characters (characters.cpp) and connect the components
// (component_hooks.cpp). Nothing outside src/platform/physics/ includes this file, and only these files know the
// library; the rest of the engine and the game see the components and the queries of physics.h.
//
// Every object with colliders or a Rigidbody has a Body here. Its colliders are Entries: a static or trigger
// collider and a character capsule get a collision object of their own; the solid colliders of an object with a
// Rigidbody are children of one compound rigid body. Whenever an object's colliders or body change, the object's
// library objects are rebuilt from the components, once, before the world is next used.
//
// Collision filtering: static solids only pair with simulated bodies; characters only with simulated bodies (they
// move by sweeps, not by the solver); triggers pair with nothing in the broadphase and are tested one by one after
// each step. Rays walk the broadphase and test each collider's exact shape.
#pragma once

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/physics/ray_grid.h"

namespace mg {
namespace physics {

inline btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 Mg(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion Bt(Quat q) {
    btQuaternion r(q.x, q.y, q.z, q.w);
    btScalar l = r.length();
    return l > btScalar(1e-6) ? r / l : btQuaternion::getIdentity();
}
inline Quat Mg(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

constexpr int kStaticGroup = 1 << 6;
constexpr int kDynamicGroup = 1 << 7;
constexpr int kCharacterGroup = 1 << 8;
constexpr int kTriggerGroup = 1 << 9;
constexpr int kSensorGroup = 1 << 10;  // a switched-off character: only triggers see it

constexpr int kOwnerEntry = 1;  // user index of a collision object owned by one collider
constexpr int kOwnerBody = 2;   // user index of a Rigidbody's compound body

constexpr float kPlaneThickness = 1.0f;  // a generated plane is a slab this thick below its surface

inline Vec3 LossyScale(const GameObject* go) {
    Vec3 s = go->localScale;
    for (const GameObject* p = go->parent(); p; p = p->parent()) s = Scale(s, p->localScale);
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Active in the hierarchy and not being removed, checking the ancestors too: while a parent is being switched off
// its children still read as active for a moment.
inline bool Alive(const GameObject* go) {
    for (const GameObject* o = go; o; o = o->parent())
        if (o->destroyed() || !o->activeInHierarchy()) return false;
    return true;
}

// The same object, or one below the other.
inline bool Related(const GameObject* a, const GameObject* b) {
    for (const GameObject* o = a; o; o = o->parent())
        if (o == b) return true;
    for (const GameObject* o = b; o; o = o->parent())
        if (o == a) return true;
    return false;
}

enum class Notice { Enter, Stay, Exit };

// Values the library can take: finite and within a million units (anything beyond is a fault in the data).
constexpr float kAbsurd = 1e6f;
inline bool Sound(float v) { return std::isfinite(v) && std::fabs(v) <= kAbsurd; }
inline bool Sound(Vec3 v) { return Sound(v.x) && Sound(v.y) && Sound(v.z); }
inline bool Sound(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// Values as an error message shows them.
inline std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
inline std::string Num(Vec3 v) { return "(" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + ")"; }
inline std::string Num(Quat q) { return "(" + Num(q.x) + ", " + Num(q.y) + ", " + Num(q.z) + ", " + Num(q.w) + ")"; }

// A shape turned only about the vertical: its own y axis is the world's.
inline bool Upright(const btTransform& xf) { return xf.getBasis().getColumn(1).y() > btScalar(0.9999); }

}  // namespace physics

struct PhysicsSystem::Impl {
    struct Body;
    enum class Geom { None, Box, Sphere, Capsule, Mesh };

    // The component values a collider's library objects were built from.
    struct Built {
        Vec3 center;
        Vec3 a;
        float b = 0, c = 0;
        bool trigger = false;
        std::string mesh;
        std::size_t vertices = 0, indices = 0;
    };

    static constexpr std::uint32_t kNoRayItem = ~0u;
    struct Entry {
        Collider* collider = nullptr;
        std::uint64_t id = 0;  // order of joining the world
        Body* body = nullptr;
        bool trigger = false;
        bool character = false;
        bool sensing = false;  // a switched-off character
        bool inCompound = false;
        bool warned = false;
        Geom geom = Geom::None;
        Vec3 half;  // box half extents
        float radius = 0, halfHeight = 0;
        btTransform local = btTransform::getIdentity();  // shape frame in the object's frame (scale applied)
        std::unique_ptr<btCollisionShape> shape;
        std::vector<btScalar> meshVertices;
        std::vector<int> meshIndices;
        std::vector<Vec3> meshNormals;  // one per triangle, for character sweeps
        std::unique_ptr<btTriangleIndexVertexArray> meshArray;
        std::unique_ptr<physics::RayGrid> triangleGrid;  // the mesh's triangles, for rays
        std::unique_ptr<btCollisionObject> object;  // own object; null for compound children
        Built built;
        std::uint32_t rayItem = kNoRayItem;  // its place among the moving things rays test
    };

    struct Body {
        GameObject* go = nullptr;
        std::uint64_t order = 0;
        std::vector<Entry*> entries;
        Rigidbody* rb = nullptr;
        std::unique_ptr<btRigidBody> rigid;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btEmptyShape> empty;
        std::vector<Entry*> children;  // compound children in child order
        // The object's pose and scale as the library objects have them.
        Vec3 pos;
        Quat rot;
        Vec3 scale{1, 1, 1};
        float builtMass = 0;
        bool builtKinematic = false;
        bool moved = false;   // a MovePosition applied in this step
        bool moving = false;        // has a Rigidbody or a character, or code has moved it: may move every step
        bool movedByCode = false;   // a static object that code has moved once (it will likely move again)
        bool frozenNow = false;     // frozen for the current step
        bool rayQueued = false;     // moved since rays last looked: its boxes wait for an update
        bool pending = false;       // its colliders or body changed: rebuild before the world is next used
        bool keptOut = false;       // left out of the library for a value it cannot take (see Unsound)
    };

    struct Pair {
        Collider* a = nullptr;  // joined the world first
        Collider* b = nullptr;
        std::uint64_t ida = 0, idb = 0;
        std::uint64_t seq = 0;  // order the overlap began
    };
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    // Two frozen bodies never push each other: their pairs are left out of the broadphase (a crowd of frozen
    // creatures standing in each other would otherwise fill the pair cache).
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
                !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
                return false;
            auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
            auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
            return !(oa->getUserIndex() == physics::kOwnerBody && ob->getUserIndex() == physics::kOwnerBody &&
                     static_cast<const Body*>(oa->getUserPointer())->frozenNow &&
                     static_cast<const Body*>(ob->getUserPointer())->frozenNow);
        }
    };
    PairFilter pairFilter;

    explicit Impl(PhysicsSystem& o) : owner(o) {
        world.setForceUpdateAllAabbs(false);  // static objects are updated when they move
        broadphase.m_deferedcollide = true;    // moved objects find their new pairs at the step, not at each move
        world.getPairCache()->setOverlapFilterCallback(&pairFilter);
    }
    ~Impl();

    PhysicsSystem& owner;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::map<std::uint64_t, std::unique_ptr<Entry>> entries;  // by id
    std::unordered_map<const Collider*, Entry*> byCollider;
    std::map<std::uint64_t, std::unique_ptr<Body>> bodies;  // by order of creation
    std::unordered_map<const GameObject*, Body*> byObject;
    std::map<Key, Pair> pairs;
    std::uint64_t nextId = 1, nextOrder = 1, nextSeq = 1;
    std::vector<Key> overlapScratch;
    std::vector<std::pair<const btDbvtNode*, float>> nodeStack;
    std::vector<const btCollisionObject*> candidates;
    std::vector<const btCollisionObject*> moveCandidates;  // a character move's blocking candidates (MoveCharacter)
    std::vector<const btDbvtNode*> boxStack;
    std::vector<const btCollisionObject*> triggerScratch;

    // The broadphase objects whose boxes overlap [lo, hi], appended to `out` (the library's own query allocates
    // on every call).
    void Overlapping(const btVector3& lo, const btVector3& hi, std::vector<const btCollisionObject*>& out) {
        const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
        for (const btDbvt& set : broadphase.m_sets) {
            if (!set.m_root || !Intersect(set.m_root->volume, box)) continue;
            // Depth first, the second child before the first; only nodes that meet the box go on the stack.
            boxStack.clear();
            boxStack.push_back(set.m_root);
            while (!boxStack.empty()) {
                const btDbvtNode* n = boxStack.back();
                boxStack.pop_back();
                if (n->isleaf()) {
                    out.push_back(static_cast<const btCollisionObject*>(
                        static_cast<const btBroadphaseProxy*>(n->data)->m_clientObject));
                    continue;
                }
                if (Intersect(n->childs[0]->volume, box)) boxStack.push_back(n->childs[0]);
                if (Intersect(n->childs[1]->volume, box)) boxStack.push_back(n->childs[1]);
            }
        }
    }
    std::size_t insertsSinceOptimise = 0;

    // What ray casts test: static solids in one grid, rebuilt when they change (rarely), moving ones in another. A
    // moved body is queued; the first ray after a physics step builds the moving grid anew, and later rays of the
    // same step move only the queued bodies' boxes in it, in place, so that characters that each move and then cast
    // cost one build a step rather than one per ray.
    struct RayItem {
        const Entry* e;
        btTransform xf;
    };
    struct RaySet {
        physics::RayGrid grid;
        std::vector<RayItem> items;
        bool dirty = true;
    };
    struct MovingRays : RaySet {
        std::vector<Body*> queued;
        bool builtThisStep = false;
        std::size_t moves = 0;  // boxes moved in place since the grid was built
    };
    RaySet staticRays;
    MovingRays movingRays;
    static bool Moving(const Body& b) {
        if (b.rb || b.movedByCode) return true;
        for (const Entry* e : b.entries)
            if (e->character) return true;
        return false;
    }
    void Moved(Body& b) {
        if (!b.moving) {
            staticRays.dirty = true;
        } else if (!b.rayQueued) {
            b.rayQueued = true;
            movingRays.queued.push_back(&b);
        }
    }
    // Whether an entry is something rays hit, and its pose for them.
    static bool RayTarget(const Entry& e) {
        return (e.object || e.inCompound) && !e.trigger && !e.sensing && e.geom != Geom::None && e.shape;
    }
    static btTransform RayPose(const Body& b, const Entry& e) {
        return e.inCompound ? b.rigid->getWorldTransform() * e.local : e.object->getWorldTransform();
    }
    void UpdateRaySets() {
        if (staticRays.dirty || movingRays.dirty || !movingRays.queued.empty()) RefreshRaySets();
    }
    void RefreshRaySets();

    // Flat lists for the per-step loops, refreshed after bodies or colliders come, go or change kind. Only used in
    // phases that call no game code.
    std::vector<Body*> bodyList, movingList;
    std::vector<Entry*> characterList, triggerList;
    bool listsDirty = true;
    void RefreshLists() {
        if (!listsDirty) return;
        bodyList.clear();
        movingList.clear();
        characterList.clear();
        triggerList.clear();
        for (auto& [order, b] : bodies) {
            bodyList.push_back(b.get());
            if (b->moving) movingList.push_back(b.get());
        }
        for (auto& [id, e] : entries) {
            if (e->character) characterList.push_back(e.get());
            if (e->trigger) triggerList.push_back(e.get());
        }
        listsDirty = false;
    }
    static bool Changed(const Entry& e);
    void RefreshStatic();
    void RefreshMoving();
    void UpdateMoved();

    // Objects added one by one (a scene loading) leave the broadphase tree lopsided, which slows every query:
    // rebuild it once enough have come in.
    void KeepTreeBalanced() {
        if (insertsSinceOptimise < 32 || insertsSinceOptimise * 8 < entries.size()) return;
        broadphase.optimize();
        insertsSinceOptimise = 0;
    }

    // ---- bodies and entries
    Body& BodyFor(GameObject* go);
    void DropBody(Body* b);
    void Teardown(Body& b);
    void Rebuild(Body& b);
    // Colliders and bodies coming and going mark their object; the marked objects are rebuilt once, together,
    // before the world is next used (a step, a ray, a character's move), so adding k colliders costs k shapes.
    std::vector<Body*> pendingBodies;
    void MarkForRebuild(Body& b);
    void RebuildPending() {
        if (!pendingBodies.empty()) RebuildMarked();
    }
    void RebuildMarked();
    // Values the library cannot take (not Sound) keep an object out of it: the first such value found, described
    // for the error, or "" when everything is sound.
    static std::string Unsound(const Body& b);
    void KeepOut(Body& b, const std::string& why);
    void Report(const GameObject* go, const std::string& what) const;
    std::size_t shapesBuilt = 0;
    void BuildShape(Entry& e, Vec3 scale);
    void MakeOwnObject(Body& b, Entry& e);
    void PlaceOwnObjects(Body& b, bool teleport);
    void Teleport(Body& b, Vec3 pos, Quat rot);
    static Built Snapshot(const Collider& c);
    static btTransform ObjectTransform(const Body& b) { return btTransform(physics::Bt(b.rot), physics::Bt(b.pos)); }
    static btTransform EntryTransform(const Body& b, const Entry& e) {
        btTransform o = ObjectTransform(b);
        if (e.character) return btTransform(btQuaternion::getIdentity(), o * e.local.getOrigin());
        return o * e.local;
    }
    static bool Mobile(const Entry& e) { return e.character || e.body->rb; }
    Entry* Find(const Collider& c) const {
        auto it = byCollider.find(&c);
        return it == byCollider.end() ? nullptr : it->second;
    }
    bool Registered(const Collider* c, std::uint64_t id) const {
        auto it = byCollider.find(c);
        return it != byCollider.end() && it->second->id == id;
    }

    void AddCollider(Collider& c);
    void WarnBrokenMesh(Entry& e);
    void RemoveCollider(Collider& c) {
        if (auto* e = Find(c)) RemoveEntry(e);
        c.world_ = nullptr;
    }
    void RemoveEntry(Entry* e);
    void SetSensing(CharacterController& cc, bool on);
    void AddRigidbody(Rigidbody& rb);
    void RemoveRigidbody(Rigidbody& rb);
    void RemoveObject(GameObject& go);

    // ---- the step
    void Sync();
    void Step(float dt);
    void CharactersFall(float dt);
    void UpdateTriggers();
    bool Overlap(const Entry& a, const btTransform& xa, const Entry& b, const btTransform& xb, bool& decided);
    template <class Valid>
    void Deliver(Collider* to, std::uint64_t toId, Collider& other, physics::Notice n, Valid valid);
    void NotifyPair(const Pair& p, physics::Notice n);
    // The overlaps of a collider that leaves the world, taken out in the order they began; then the exits the
    // other sides hear.
    std::vector<Pair> EndOverlapsOf(std::uint64_t id);
    void TellLeft(const std::vector<Pair>& ended, Collider& leaving, std::uint64_t id);

    // ---- queries
    bool Raycast(Vec3 origin, Vec3 dir, RaycastHit& hit, float maxDistance);
    bool BlocksCharacter(const btCollisionObject* obj, const Entry& self) const;
    int MoveCharacter(CharacterController& cc, Vec3 motion);
};

}  // namespace mg
