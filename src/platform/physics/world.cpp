// The physics world on the Bullet library. Only this file knows the library; the rest of the engine and the game
// see the components and the queries of physics.h.
//
// Every object with colliders or a Rigidbody has a Body here. Its colliders are Entries: a static or trigger
// collider and a character capsule get a collision object of their own; the solid colliders of an object with a
// Rigidbody are children of one compound rigid body. Whenever an object's colliders or body change, the object's
// library objects are rebuilt from the components (cheap: a handful of shapes).
//
// Collision filtering: static solids only pair with simulated bodies; characters only with simulated bodies (they
// move by sweeps, not by the solver); triggers pair with nothing in the broadphase and are tested one by one after
// each step. Rays walk the broadphase and test each collider's exact shape.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/controls/controls.h"
#include "platform/physics/character_motion.h"
#include "platform/physics/contact_math.h"
#include "platform/physics/ray_grid.h"
#include "platform/physics/physics.h"

namespace mg {

namespace {

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 Mg(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// A quaternion is scaled to unit length on the way in, so (0, 0, 0, 2) arrives as (0, 0, 0, 1).
// One with a length of 1e-6 or less has no usable direction and becomes the identity instead of
// being divided by almost nothing.
btQuaternion Bt(Quat q) {
    btQuaternion r(q.x, q.y, q.z, q.w);
    btScalar l = r.length();
    return l > btScalar(1e-6) ? r / l : btQuaternion::getIdentity();
}
Quat Mg(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// The bits start above the ones the library uses for its own default filter groups (0 to 5). Two
// objects pair only when each one's group is in the other's mask, so a mask of 0 on one side is
// enough to keep it out of all pairs.
constexpr int kStaticGroup = 1 << 6;
constexpr int kDynamicGroup = 1 << 7;
constexpr int kCharacterGroup = 1 << 8;
constexpr int kTriggerGroup = 1 << 9;
constexpr int kSensorGroup = 1 << 10;  // a switched-off character: only triggers see it

// The user index says which type the user pointer has: an Entry for kOwnerEntry, a Body for
// kOwnerBody. The casts below rely on this, so whoever sets one of the two must set the other to
// match.
constexpr int kOwnerEntry = 1;  // user index of a collision object owned by one collider
constexpr int kOwnerBody = 2;   // user index of a Rigidbody's compound body

constexpr float kPlaneThickness = 1.0f;  // a generated plane is a slab this thick below its surface

// Multiplies the scales up the parent chain axis by axis, without regard to how the parents are
// turned, and drops the signs, so a mirrored object still gets positive sizes. A local scale of
// (2, 1, -1) under a parent of (3, 1, 1) gives (6, 1, 1).
Vec3 LossyScale(const GameObject* go) {
    Vec3 s = go->localScale;
    for (const GameObject* p = go->parent(); p; p = p->parent()) s = Scale(s, p->localScale);
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Active in the hierarchy and not being removed, checking the ancestors too: while a parent is being switched off
// its children still read as active for a moment.
bool Alive(const GameObject* go) {
    for (const GameObject* o = go; o; o = o->parent())
        if (o->destroyed() || !o->activeInHierarchy()) return false;
    return true;
}

// The same object, or one below the other.
bool Related(const GameObject* a, const GameObject* b) {
    for (const GameObject* o = a; o; o = o->parent())
        if (o == b) return true;
    for (const GameObject* o = b; o; o = o->parent())
        if (o == a) return true;
    return false;
}

enum class Notice { Enter, Stay, Exit };

// A shape turned only about the vertical: its own y axis is the world's.
bool Upright(const btTransform& xf) { return xf.getBasis().getColumn(1).y() > btScalar(0.9999); }

}  // namespace

// The library's world and the maps that tie it to the components. The two maps ordered by number
// own the entries and bodies and fix the order in which they are visited; the two keyed by pointer
// are for lookup. The pointers between entries, bodies and library objects stay good because each
// Entry and Body lives in its own allocation.
struct PhysicsSystem::Impl {
    struct Body;
    enum class Geom { None, Box, Sphere, Capsule, Mesh };

    // The component values a collider's library objects were built from.
    struct Built {
        Vec3 center;
        // Snapshot fills these and Changed compares them: `a` is a box's size, `b` a radius and
        // `c` a height. A new shape property has to be added in both places, or editing it will
        // not rebuild the shape.
        Vec3 a;
        float b = 0, c = 0;
        bool trigger = false;
        std::string mesh;
        // Only the lengths of the lists are kept, so moving a vertex without changing the number
        // of vertices does not count as a change.
        std::size_t vertices = 0, indices = 0;
    };

    // One collider in the world. The library object points at the shape, and a mesh shape points
    // at the arrays here, so the object has to leave the world before any of them is freed or
    // edited; Teardown keeps that order.
    struct Entry {
        Collider* collider = nullptr;
        // Ids are handed out rising and are not reused, so they also tell a collider that left and
        // joined again from its earlier stay.
        std::uint64_t id = 0;  // order of joining the world
        Body* body = nullptr;
        bool trigger = false;
        bool character = false;
        bool sensing = false;  // a switched-off character
        bool inCompound = false;
        // Set once a broken mesh has been logged, so that later rebuilds do not repeat the
        // warning.
        bool warned = false;
        Geom geom = Geom::None;
        Vec3 half;  // box half extents
        // For a capsule, `halfHeight` is half the straight part between the two caps, not half the
        // full height; for a sphere it stays 0.
        float radius = 0, halfHeight = 0;
        btTransform local = btTransform::getIdentity();  // shape frame in the object's frame (scale applied)
        std::unique_ptr<btCollisionShape> shape;
        // The library reads the vertices and indices from these vectors instead of copying them,
        // so they must stay unchanged for as long as the mesh shape exists.
        std::vector<btScalar> meshVertices;
        std::vector<int> meshIndices;
        std::unique_ptr<btTriangleIndexVertexArray> meshArray;
        std::unique_ptr<physics::RayGrid> triangleGrid;  // the mesh's triangles, for rays
        std::unique_ptr<btCollisionObject> object;  // own object; null for compound children
        Built built;
    };

    // One scene object with its colliders and, perhaps, its Rigidbody. It exists as long as it has
    // at least one of them; the entries are owned by the world's map and only listed here.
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
        // The mass and kinematic flag the rigid body was built with; Sync compares them with the
        // component and rebuilds on a difference.
        float builtMass = 0;
        bool builtKinematic = false;
        bool moved = false;   // a MovePosition applied in this step
        bool moving = false;        // has a Rigidbody or a character, or code has moved it: may move every step
        bool movedByCode = false;   // a static object that code has moved once (it will likely move again)
        bool frozenNow = false;     // frozen for the current step
    };

    struct Pair {
        Collider* a = nullptr;  // joined the world first
        Collider* b = nullptr;
        // Whether a side is still in the world is decided by its id together with its pointer, see
        // Registered; the pointer alone could belong to a collider that has joined again since.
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
            // The user indices are tested before the user pointers are read as a Body, since
            // objects with another index point at an Entry.
            auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
            auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
            return !(oa->getUserIndex() == kOwnerBody && ob->getUserIndex() == kOwnerBody &&
                     static_cast<const Body*>(oa->getUserPointer())->frozenNow &&
                     static_cast<const Body*>(ob->getUserPointer())->frozenNow);
        }
    };
    // Declared before the broadphase and the world, so it is destroyed after them: the pair cache
    // keeps a pointer to it.
    PairFilter pairFilter;

    explicit Impl(PhysicsSystem& o) : owner(o) {
        world.setForceUpdateAllAabbs(false);  // static objects are updated when they move
        broadphase.m_deferedcollide = true;    // moved objects find their new pairs at the step, not at each move
        world.getPairCache()->setOverlapFilterCallback(&pairFilter);
    }
    ~Impl();

    PhysicsSystem& owner;
    // The order of these members matters. Each is built from the ones above it, and the world,
    // which uses them all, is destroyed first.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::map<std::uint64_t, std::unique_ptr<Entry>> entries;  // by id
    std::unordered_map<const Collider*, Entry*> byCollider;
    std::map<std::uint64_t, std::unique_ptr<Body>> bodies;  // by order of creation
    std::unordered_map<const GameObject*, Body*> byObject;
    // The overlaps going on. The key is the lower id and then the higher one, so an overlap has
    // one key no matter which side found it.
    std::map<Key, Pair> pairs;
    std::uint64_t nextId = 1, nextOrder = 1, nextSeq = 1;
    // Working lists kept as members so that their storage is reused from one call to the next.
    // Each user clears its list before filling it.
    std::vector<Key> overlapScratch;
    std::vector<Joystick*> joysticks;
    std::vector<std::pair<const btDbvtNode*, float>> nodeStack;
    std::vector<const btCollisionObject*> candidates;
    std::vector<const btDbvtNode*> boxStack;
    std::vector<const btCollisionObject*> triggerScratch;

    // The broadphase objects whose boxes overlap [lo, hi], appended to `out` (the library's own query allocates
    // on every call).
    void Overlapping(const btVector3& lo, const btVector3& hi, std::vector<const btCollisionObject*>& out) {
        const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
        // The library keeps two trees, one for objects that moved lately and one for settled ones,
        // and moves objects between them, so both have to be searched.
        for (const btDbvt& set : broadphase.m_sets) {
            if (!set.m_root) continue;
            boxStack.clear();
            boxStack.push_back(set.m_root);
            while (!boxStack.empty()) {
                const btDbvtNode* n = boxStack.back();
                boxStack.pop_back();
                // A box hit makes an object a candidate and no more. The boxes enclose the shapes
                // loosely, so the callers follow up with an exact test.
                if (!Intersect(n->volume, box)) continue;
                if (n->isleaf()) {
                    out.push_back(static_cast<const btCollisionObject*>(
                        static_cast<const btBroadphaseProxy*>(n->data)->m_clientObject));
                } else {
                    boxStack.push_back(n->childs[0]);
                    boxStack.push_back(n->childs[1]);
                }
            }
        }
    }
    // Counts objects put into the world with a collision object of their own, rebuilt ones
    // included, since the tree was last optimised.
    std::size_t insertsSinceOptimise = 0;

    // What ray casts test: static solids in one grid, rebuilt when they change (rarely), moving ones in another,
    // rebuilt before a ray when something moved since.
    struct RayItem {
        // The pose is a copy from the last Refresh. Anything that moves, adds or removes a solid
        // must therefore mark its set dirty, or rays will test it where it used to be.
        const Entry* e;
        btTransform xf;
    };
    // Item i belongs to box i of the grid; Refresh fills both in the same order.
    struct RaySet {
        physics::RayGrid grid;
        std::vector<RayItem> items;
        bool dirty = true;
    };
    RaySet staticRays, movingRays;
    // Decides which of the two ray grids a body belongs to. A static object that code has moved
    // once counts as moving from then on, so later moves leave the static grid alone.
    static bool Moving(const Body& b) {
        if (b.rb || b.movedByCode) return true;
        for (const Entry* e : b.entries)
            if (e->character) return true;
        return false;
    }
    void Moved(const Body& b) { (b.moving ? movingRays : staticRays).dirty = true; }

    // Flat lists for the per-step loops, refreshed after bodies or colliders come, go or change kind. Only used in
    // phases that call no game code.
    std::vector<Body*> bodyList, movingList;
    std::vector<Entry*> characterList, triggerList;
    bool listsDirty = true;
    void RefreshLists() {
        // The lists follow the ordered maps, so bodies come in order of creation and colliders in
        // order of joining. The pointers go stale when an entry or body is removed, which is why
        // each such change sets `listsDirty`.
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
    void Refresh(RaySet& set, bool moving);

    // Objects added one by one (a scene loading) leave the broadphase tree lopsided, which slows every query:
    // rebuild it once enough have come in.
    void KeepTreeBalanced() {
        // Waits for at least 32 inserts and at least an eighth of the collider count. With 100
        // colliders it rebuilds after 32 inserts, with 400 after 50 (50 * 8 = 400), so the cost
        // stays in proportion while a large scene loads.
        if (insertsSinceOptimise < 32 || insertsSinceOptimise * 8 < entries.size()) return;
        broadphase.optimize();
        insertsSinceOptimise = 0;
    }

    // ---- bodies and entries
    Body& BodyFor(GameObject* go);
    void DropBody(Body* b);
    void Teardown(Body& b);
    void Rebuild(Body& b);
    void BuildShape(Entry& e, Vec3 scale);
    void MakeOwnObject(Body& b, Entry& e);
    void PlaceOwnObjects(Body& b, bool teleport);
    void Teleport(Body& b, Vec3 pos, Quat rot);
    static Built Snapshot(const Collider& c);
    static btTransform ObjectTransform(const Body& b) { return btTransform(Bt(b.rot), Bt(b.pos)); }
    static btTransform EntryTransform(const Body& b, const Entry& e) {
        btTransform o = ObjectTransform(b);
        // A character's capsule follows its object's position, and its centre offset turns with
        // the object, but the capsule itself stays upright however the object is turned.
        if (e.character) return btTransform(btQuaternion::getIdentity(), o * e.local.getOrigin());
        return o * e.local;
    }
    // One side of a trigger overlap has to be mobile by this test. Being moved by code is not
    // enough: two static objects never report each other.
    static bool Mobile(const Entry& e) { return e.character || e.body->rb; }
    Entry* Find(const Collider& c) const {
        auto it = byCollider.find(&c);
        return it == byCollider.end() ? nullptr : it->second;
    }
    // Uses the pointer purely as a lookup key and never follows it, so it may be asked about a
    // collider that has been destroyed in the meantime.
    bool Registered(const Collider* c, std::uint64_t id) const {
        auto it = byCollider.find(c);
        return it != byCollider.end() && it->second->id == id;
    }

    void AddCollider(Collider& c);
    // RemoveEntry also tells the other sides about the overlaps that end, so game code can run
    // inside this call.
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
    template <class Valid> void Deliver(Collider* to, std::uint64_t toId, Collider& other, Notice n, Valid valid);
    void NotifyPair(const Pair& p, Notice n);

    // ---- queries
    bool Raycast(Vec3 origin, Vec3 dir, RaycastHit& hit, float maxDistance);
    bool BlocksCharacter(const btCollisionObject* obj, const Entry& self) const;
    int MoveCharacter(CharacterController& cc, Vec3 motion);
    void DriveJoysticks(Engine& engine, float dt);
};

// ---------------------------------------------------------------- bodies and entries

PhysicsSystem::Impl::~Impl() {
    // The components can outlive the world, so their back pointers are cleared here and their
    // later OnDisable or OnDestroy finds nothing to leave. The library objects are taken out while
    // the world member still exists.
    for (auto& [id, e] : entries) e->collider->world_ = nullptr;
    for (auto& [order, b] : bodies) {
        if (b->rb) b->rb->world_ = nullptr;
        Teardown(*b);
    }
}

// Finds the object's body or creates an empty one. The caller is expected to give it an entry or a
// Rigidbody straight away and to call Rebuild, which fills in the pose and the library objects.
PhysicsSystem::Impl::Body& PhysicsSystem::Impl::BodyFor(GameObject* go) {
    auto it = byObject.find(go);
    if (it != byObject.end()) return *it->second;
    auto b = std::make_unique<Body>();
    b->go = go;
    b->order = nextOrder++;
    Body* raw = b.get();
    bodies.emplace(raw->order, std::move(b));
    byObject.emplace(go, raw);
    listsDirty = true;
    return *raw;
}

// Frees the body, so `b` is gone on return. Its entries must have been removed before, because
// each entry points back at its body.
void PhysicsSystem::Impl::DropBody(Body* b) {
    Teardown(*b);
    byObject.erase(b->go);
    bodies.erase(b->order);
    listsDirty = true;
}

// Takes all of an object's library objects out of the world and frees them, while the entries and
// the Body stay. Both ray sets are marked dirty because their items point at the entries and use
// the shapes freed here. Calling it twice in a row does no harm: the second call finds nothing
// left to remove.
void PhysicsSystem::Impl::Teardown(Body& b) {
    staticRays.dirty = movingRays.dirty = true;
    if (b.rigid) {
        // The speed is kept in the component and put back by Rebuild, so a falling body does not
        // stop when its collider is resized. Callers that detach the Rigidbody do it after this
        // call for the same reason.
        if (b.rb) b.rb->velocity_ = Mg(b.rigid->getLinearVelocity());
        world.removeRigidBody(b.rigid.get());
        b.rigid.reset();
    }
    // The compound refers to the children's shapes, so it goes before the loop below frees those.
    b.compound.reset();
    b.empty.reset();
    b.children.clear();
    for (Entry* e : b.entries) {
        if (e->object) {
            // A character's object is really a rigid body; the dynamics world recognises that and
            // removes it as one.
            world.removeCollisionObject(e->object.get());
            e->object.reset();
        }
        e->inCompound = false;
        e->shape.reset();
        e->meshArray.reset();
        e->triangleGrid.reset();
    }
}

PhysicsSystem::Impl::Built PhysicsSystem::Impl::Snapshot(const Collider& c) {
    Built s;
    s.center = c.center;
    s.trigger = c.isTrigger;
    switch (c.shape()) {
        case Collider::Shape::Box: s.a = static_cast<const BoxCollider&>(c).size; break;
        case Collider::Shape::Sphere: s.b = static_cast<const SphereCollider&>(c).radius; break;
        case Collider::Shape::Capsule: {
            auto& k = static_cast<const CapsuleCollider&>(c);
            s.b = k.radius;
            s.c = k.height;
            break;
        }
        case Collider::Shape::Mesh: {
            auto& m = static_cast<const MeshCollider&>(c);
            s.mesh = m.mesh;
            s.vertices = m.vertices.size();
            s.indices = m.indices.size();
            break;
        }
        case Collider::Shape::Character: {
            auto& k = static_cast<const CharacterController&>(c);
            s.b = k.radius;
            s.c = k.height;
            // A character is never a trigger, whatever its isTrigger says; BuildShape and Changed
            // leave the flag out for it as well.
            s.trigger = false;
            break;
        }
    }
    return s;
}

// Compares the values exactly, so even the smallest edit leads to a rebuild. Scale is not looked
// at here: the callers compare it separately through Body::scale.
bool PhysicsSystem::Impl::Changed(const Entry& e) {
    const Collider& c = *e.collider;
    const Built& s = e.built;
    if (!(c.center == s.center)) return true;
    switch (c.shape()) {
        case Collider::Shape::Box: return c.isTrigger != s.trigger || !(static_cast<const BoxCollider&>(c).size == s.a);
        case Collider::Shape::Sphere:
            return c.isTrigger != s.trigger || static_cast<const SphereCollider&>(c).radius != s.b;
        case Collider::Shape::Capsule: {
            auto& k = static_cast<const CapsuleCollider&>(c);
            return c.isTrigger != s.trigger || k.radius != s.b || k.height != s.c;
        }
        case Collider::Shape::Mesh: {
            auto& m = static_cast<const MeshCollider&>(c);
            return c.isTrigger != s.trigger || m.mesh != s.mesh || m.vertices.size() != s.vertices ||
                   m.indices.size() != s.indices;
        }
        case Collider::Shape::Character: {
            auto& k = static_cast<const CharacterController&>(c);
            return k.radius != s.b || k.height != s.c;
        }
    }
    return false;
}

// Fills an entry's shape, kind and sizes from its component, with the object's scale `s` worked
// into the numbers. A mesh that is empty or broken leaves `shape` null, and such an entry gets no
// library object at all. The old shape must have been dropped by Teardown first.
void PhysicsSystem::Impl::BuildShape(Entry& e, Vec3 s) {
    Collider& c = *e.collider;
    // Taken even when no shape comes out of it, so a broken mesh is tried again when its values
    // change rather than on every step.
    e.built = Snapshot(c);
    e.character = c.shape() == Collider::Shape::Character;
    e.trigger = c.isTrigger && !e.character;
    e.geom = Geom::None;
    // The offset is scaled here once; turning it with the object is left to EntryTransform. The
    // frame never holds a rotation of its own.
    e.local = btTransform(btQuaternion::getIdentity(), Bt(Scale(c.center, s)));
    auto makeBox = [&](Vec3 h) {
        // Half extents below a millimetre are raised to it, zero and negative ones included: a
        // size of 0 along y becomes a box 0.002 thick.
        h = {std::max(h.x, 1e-3f), std::max(h.y, 1e-3f), std::max(h.z, 1e-3f)};
        auto box = std::make_unique<btBoxShape>(Bt(h));
        // The margin is rounding inside the box and does not make it larger. It is held to a fifth
        // of the thinnest half extent: a box with half extents (0.5, 0.05, 0.5) gets 0.01 in place
        // of 0.04.
        box->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
        e.shape = std::move(box);
        e.geom = Geom::Box;
        e.half = h;
    };
    auto makeCapsule = [&](float radius, float height) {
        // The radius follows the larger of the two horizontal scales, the height the vertical one.
        // Radius 0.5 and height 2 at scale (1, 2, 3) give r = 1.5 and a half segment of 2 * 2 *
        // 0.5 - 1.5 = 0.5. A capsule shorter than its own diameter ends up with a half segment of
        // 0, which is a sphere.
        float r = std::max(radius * std::max(s.x, s.z), 1e-3f);
        float hh = std::max(0.0f, height * s.y * 0.5f - r);
        e.shape = std::make_unique<btCapsuleShape>(r, 2 * hh);
        e.geom = Geom::Capsule;
        e.radius = r;
        e.halfHeight = hh;
    };
    switch (c.shape()) {
        case Collider::Shape::Box: makeBox(Scale(static_cast<BoxCollider&>(c).size, s) * 0.5f); break;
        case Collider::Shape::Sphere: {
            // A sphere cannot be stretched, so the largest of the three scales sets its radius.
            float r = std::max(static_cast<SphereCollider&>(c).radius * std::max({s.x, s.y, s.z}), 1e-3f);
            e.shape = std::make_unique<btSphereShape>(r);
            e.geom = Geom::Sphere;
            e.radius = r;
            break;
        }
        case Collider::Shape::Capsule: {
            auto& k = static_cast<CapsuleCollider&>(c);
            makeCapsule(k.radius, k.height);
            break;
        }
        case Collider::Shape::Character: {
            auto& k = static_cast<CharacterController&>(c);
            makeCapsule(k.radius, k.height);
            break;
        }
        case Collider::Shape::Mesh: {
            auto& m = static_cast<MeshCollider&>(c);
            float w = 0, d = 0;
            if (m.PlaneSize(w, d)) {
                // A named plane becomes a box, which lets it use the exact box tests in place of
                // the triangle mesh ones. Its thickness does not follow the object's scale.
                makeBox({w * s.x * 0.5f, kPlaneThickness * 0.5f, d * s.z * 0.5f});
                // Lowered by half the thickness, so that the top face lies where the plane is: for
                // an object at height 0 the slab reaches from -1 to 0.
                e.local.setOrigin(e.local.getOrigin() - btVector3(0, kPlaneThickness * 0.5f, 0));
                break;
            }
            std::vector<Vec3> verts;
            std::string error;
            if (!m.LocalTriangles(verts, e.meshIndices, &error)) {
                if (!e.warned && c.gameObject()->engine())
                    c.gameObject()->engine()->device.Log(
                        LogLevel::Warning, "MeshCollider on \"" + c.gameObject()->name + "\": " + error);
                e.warned = true;
                break;
            }
            // Lists without triangles are no error; the collider simply has no shape until they
            // are filled.
            if (e.meshIndices.empty()) break;
            e.meshVertices.clear();
            for (Vec3 v : verts) {
                // The scale is baked into the vertices, so the mesh's own space differs from the
                // world's by a turn and a move alone. TestMesh relies on that to keep distances
                // unchanged.
                Vec3 p = Scale(v, s);
                e.meshVertices.insert(e.meshVertices.end(), {p.x, p.y, p.z});
            }
            // This holds pointers into the two vectors. Adding to them after this point could move
            // their storage from under the library.
            e.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(e.meshIndices.size() / 3), e.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(verts.size()), e.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
            e.shape = std::make_unique<btBvhTriangleMeshShape>(e.meshArray.get(), true, true);
            e.geom = Geom::Mesh;
            {
                // Box i encloses triangle i, built from the same scaled corners as the library's
                // mesh, so an index from the grid can be used directly to find the triangle's
                // three vertex indices.
                std::vector<physics::RayGrid::Box> boxes;
                boxes.reserve(e.meshIndices.size() / 3);
                for (std::size_t i = 0; i + 2 < e.meshIndices.size(); i += 3) {
                    Vec3 p0 = Scale(verts[e.meshIndices[i]], s), p1 = Scale(verts[e.meshIndices[i + 1]], s),
                         p2 = Scale(verts[e.meshIndices[i + 2]], s);
                    Vec3 lo{std::min({p0.x, p1.x, p2.x}), std::min({p0.y, p1.y, p2.y}), std::min({p0.z, p1.z, p2.z})};
                    Vec3 hi{std::max({p0.x, p1.x, p2.x}), std::max({p0.y, p1.y, p2.y}), std::max({p0.z, p1.z, p2.z})};
                    boxes.push_back({lo, hi});
                }
                e.triangleGrid = std::make_unique<physics::RayGrid>();
                e.triangleGrid->Build(boxes);
            }
            break;
        }
    }
    // Inside a compound body the library object names only the Body. This pointer on the shape is
    // how a contact is traced back to the collider it belongs to.
    if (e.shape) e.shape->setUserPointer(&e);
}

// Gives an entry a collision object of its own and puts it into the world. Needs a shape, and
// needs the body's pose to be up to date, since the object is placed from it.
void PhysicsSystem::Impl::MakeOwnObject(Body& b, Entry& e) {
    if (e.character) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e.shape.get(), btVector3(0, 0, 0));
        info.m_startWorldTransform = EntryTransform(b, e);
        auto body = std::make_unique<btRigidBody>(info);
        // Kinematic: simulated bodies bounce off the capsule, while the solver never moves it. Its
        // motion comes from MoveCharacter.
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setUserPointer(&e);
        body->setUserIndex(kOwnerEntry);
        // A switched-off character gets a group that no mask contains and a mask of 0, so it pairs
        // with nothing. Triggers still find it because they search the trees directly and do not
        // go through the masks.
        world.addRigidBody(body.get(), e.sensing ? kSensorGroup : kCharacterGroup, e.sensing ? 0 : kDynamicGroup);
        e.object = std::move(body);
        ++insertsSinceOptimise;
        return;
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(e.shape.get());
    obj->setWorldTransform(EntryTransform(b, e));
    obj->setUserPointer(&e);
    obj->setUserIndex(kOwnerEntry);
    // The library refreshes the boxes of objects that are awake on each step. Kept asleep, static
    // objects and triggers cost nothing there, and PlaceOwnObjects refreshes their boxes when they
    // do move.
    obj->forceActivationState(ISLAND_SLEEPING);
    if (e.trigger) {
        obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // The mask of 0 keeps the solver away from triggers; UpdateTriggers looks for their
        // overlaps itself.
        world.addCollisionObject(obj.get(), kTriggerGroup, 0);
    } else {
        obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(obj.get(), kStaticGroup, kDynamicGroup);
    }
    e.object = std::move(obj);
    ++insertsSinceOptimise;
}

// Throws away the object's library objects and makes them anew from the components, taking over
// its current pose and scale. A character is not marked for recovery here, so callers that may
// have changed its size set recover_ themselves.
void PhysicsSystem::Impl::Rebuild(Body& b) {
    Teardown(b);
    listsDirty = true;
    b.pos = b.go->position();
    b.rot = b.go->rotation();
    b.scale = LossyScale(b.go);
    for (Entry* e : b.entries) BuildShape(*e, b.scale);
    b.moving = Moving(b);
    if (b.rb) {
        Rigidbody& rb = *b.rb;
        // The argument turns off the compound's own tree of child boxes, which is of no use for a
        // few shapes.
        b.compound = std::make_unique<btCompoundShape>(false);
        for (Entry* e : b.entries) {
            // Triggers and meshes on an object with a Rigidbody stay out of the compound; the loop
            // at the end gives them objects of their own, which PlaceOwnObjects moves along after
            // each step.
            if (e->shape && !e->trigger && !e->character && e->geom != Geom::Mesh) {
                b.compound->addChildShape(e->local, e->shape.get());
                b.children.push_back(e);
                e->inCompound = true;
            }
        }
        btCollisionShape* shape = b.compound.get();
        // A Rigidbody without solid colliders still falls and moves. It gets an empty shape and,
        // further down, a mask of 0, so it touches nothing.
        if (b.children.empty()) {
            b.empty = std::make_unique<btEmptyShape>();
            shape = b.empty.get();
        } else if (b.children.size() == 1 && b.children[0]->local.getOrigin().isZero()) {
            // The child's frame holds no rotation, so a zero offset makes it the identity and the
            // results are the same. The child stays listed in `children`, so the other code need
            // not tell the two cases apart.
            shape = b.children[0]->shape.get();  // one centred collider: its shape serves without a compound
            b.compound.reset();
        }
        const bool kinematic = rb.isKinematic;
        // To the library a mass of 0 means a body that forces cannot move, so kinematic bodies get
        // exactly 0 and simulated ones at least 0.001.
        const float mass = kinematic ? 0.0f : std::max(rb.mass, 1e-3f);
        btVector3 inertia(0, 0, 0);
        if (!kinematic) {
            // An empty shape has no inertia to calculate, so the mass is used for all three axes:
            // mass 2 gives (2, 2, 2).
            if (b.children.empty()) inertia = btVector3(1, 1, 1) * mass;
            else shape->calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = ObjectTransform(b);
        info.m_friction = 0.5f;
        info.m_restitution = 0;
        b.rigid = std::make_unique<btRigidBody>(info);
        b.rigid->setUserPointer(&b);
        b.rigid->setUserIndex(kOwnerBody);
        if (kinematic)
            b.rigid->setCollisionFlags(b.rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // The library would otherwise put resting bodies to sleep. Step overrides this for frozen
        // bodies during the simulation and sets it back afterwards.
        b.rigid->setActivationState(DISABLE_DEACTIVATION);
        // Without this flag adding the body would give it the library world's own gravity. Step
        // sets the gravity of each body from PhysicsSystem::gravity and useGravity instead.
        b.rigid->setFlags(b.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // A kinematic body is not moved by contacts, so it pairs with other bodies alone and skips
        // static solids and characters.
        int mask = b.children.empty() ? 0
                   : kinematic        ? kDynamicGroup
                                      : (kStaticGroup | kDynamicGroup | kCharacterGroup);
        world.addRigidBody(b.rigid.get(), kDynamicGroup, mask);
        if (!kinematic) b.rigid->setLinearVelocity(Bt(rb.velocity_));
        // The component's own value, not the raised one from above. Sync compares against this,
        // and with the raised value a mass of 0 would look changed on each step.
        b.builtMass = rb.mass;
        b.builtKinematic = kinematic;
    }
    for (Entry* e : b.entries)
        if (e->shape && !e->inCompound) MakeOwnObject(b, *e);
}

// Moves the collision objects of their own (static solids, triggers, meshes, characters) to where
// the body's stored pose puts them. Update `pos` and `rot` before calling it. The compound rigid
// body is not touched.
void PhysicsSystem::Impl::PlaceOwnObjects(Body& b, bool teleport) {
    Moved(b);
    for (Entry* e : b.entries) {
        if (!e->object) continue;
        btTransform t = EntryTransform(b, *e);
        e->object->setWorldTransform(t);
        // The library works out the speed of a kinematic object from the gap between this older
        // pose and the current one. A teleport closes the gap, so nothing is flung away by it; an
        // ordinary move leaves it open, so bodies in the way feel the character's speed.
        if (teleport) e->object->setInterpolationWorldTransform(t);
        world.updateSingleAabb(e->object.get());
    }
}

// Brings the library objects to a pose that code gave the scene object. The body keeps its
// velocity.
void PhysicsSystem::Impl::Teleport(Body& b, Vec3 pos, Quat rot) {
    // Compared before `pos` is overwritten below. A character that was merely turned does not have
    // to be pushed out of solids again.
    const bool moved = !(pos == b.pos);
    if (!b.moving) {  // from now on with the moving things, so that moving it again leaves the static grid alone
        b.movedByCode = b.moving = true;
        // The object leaves one ray grid and joins the other, so both need rebuilding, and the
        // list of moving bodies with them.
        staticRays.dirty = movingRays.dirty = listsDirty = true;
    }
    b.pos = pos;
    b.rot = rot;
    if (b.rigid) {
        btTransform t = ObjectTransform(b);
        b.rigid->setWorldTransform(t);
        b.rigid->setInterpolationWorldTransform(t);
        world.updateSingleAabb(b.rigid.get());
    }
    PlaceOwnObjects(b, true);
    if (moved)
        for (Entry* e : b.entries)
            if (e->character) static_cast<CharacterController*>(e->collider)->recover_ = true;
}

// Calling it for a collider that is already in the world does nothing. Overlaps with triggers are
// not looked for here; they begin at the next physics step.
void PhysicsSystem::Impl::AddCollider(Collider& c) {
    if (c.world_ || Find(c)) return;
    Body& b = BodyFor(c.gameObject());
    auto e = std::make_unique<Entry>();
    e->collider = &c;
    e->id = nextId++;
    e->body = &b;
    e->character = c.shape() == Collider::Shape::Character;
    Entry* raw = e.get();
    entries.emplace(raw->id, std::move(e));
    byCollider.emplace(&c, raw);
    b.entries.push_back(raw);
    c.world_ = &owner;
    // The whole object is rebuilt, because a new solid collider may have to become part of its
    // compound body and change its inertia.
    Rebuild(b);
}

// Works in a fixed order: take the overlaps out of `pairs`, remove the collider, bring the rest of
// its object back into shape, and only then send the exits. The handlers are game code and may add
// or remove colliders, so by then the world has to be consistent. `e` is freed on the way, which
// is why the id and the collider are copied first.
void PhysicsSystem::Impl::RemoveEntry(Entry* e) {
    const std::uint64_t id = e->id;
    Collider* leaving = e->collider;
    std::vector<Pair> ended;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.ida == id || it->second.idb == id) {
            ended.push_back(it->second);
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    // `pairs` is ordered by ids, while exits go out in the order the overlaps began.
    std::sort(ended.begin(), ended.end(), [](const Pair& x, const Pair& y) { return x.seq < y.seq; });

    Body* b = e->body;
    // Must come before the entry is taken off the list, since Teardown removes the library objects
    // of listed entries only.
    Teardown(*b);
    std::erase(b->entries, e);
    byCollider.erase(leaving);
    leaving->world_ = nullptr;
    entries.erase(id);
    listsDirty = true;
    if (b->entries.empty() && !b->rb) DropBody(b);
    else Rebuild(*b);

    for (const Pair& p : ended) {
        // Only the side that stays is told. The pair has already been erased, so there is no
        // ongoing overlap to check and the condition is simply true.
        bool leftIsA = p.ida == id;
        Deliver(leftIsA ? p.b : p.a, leftIsA ? p.idb : p.ida, *leaving, Notice::Exit, [] { return true; });
    }
}

// Switches a character between blocking and sensing while keeping its entry and its id, so
// overlaps going on continue without an exit and a new enter.
void PhysicsSystem::Impl::SetSensing(CharacterController& cc, bool on) {
    Entry* e = Find(cc);
    if (!e || e->sensing == on) return;
    e->sensing = on;
    movingRays.dirty = true;
    // The library fixes an object's group and mask when it is added, so it has to be taken out and
    // put back. Without an object the flag alone is enough: MakeOwnObject reads it when one is
    // built.
    if (auto* body = static_cast<btRigidBody*>(e->object.get())) {
        world.removeRigidBody(body);
        world.addRigidBody(body, on ? kSensorGroup : kCharacterGroup, on ? 0 : kDynamicGroup);
    }
}

void PhysicsSystem::Impl::AddRigidbody(Rigidbody& rb) {
    if (rb.world_) return;
    Body& b = BodyFor(rb.gameObject());
    if (b.rb && b.rb != &rb) {
        if (auto* eng = rb.gameObject()->engine())
            eng->device.Log(LogLevel::Warning,
                            "\"" + rb.gameObject()->name + "\" has a second Rigidbody; it is ignored");
        if (b.entries.empty() && !b.rb) DropBody(&b);
        return;
    }
    b.rb = &rb;
    rb.world_ = &owner;
    // The object's solid colliders, static until now, become children of the new body.
    Rebuild(b);
}

// Turns the object back into a static one: its colliders are rebuilt as objects of their own, or
// the body is dropped when there are none.
void PhysicsSystem::Impl::RemoveRigidbody(Rigidbody& rb) {
    rb.world_ = nullptr;
    auto it = byObject.find(rb.gameObject());
    if (it == byObject.end() || it->second->rb != &rb) return;
    Body* b = it->second;
    // Done while `rb` is still set, so that the last velocity is saved in the component.
    Teardown(*b);
    b->rb = nullptr;
    if (b->entries.empty()) DropBody(b);
    else Rebuild(*b);
}

void PhysicsSystem::Impl::RemoveObject(GameObject& go) {
    // The body is looked up anew on each round, because RemoveEntry sends exits and a handler may
    // change or remove anything, this body included.
    for (;;) {
        auto it = byObject.find(&go);
        if (it == byObject.end()) return;
        Body* b = it->second;
        // The Rigidbody goes first, so that RemoveEntry does not build a new rigid body for each
        // collider still waiting to be removed.
        if (b->rb) {
            Teardown(*b);
            b->rb->world_ = nullptr;
            b->rb = nullptr;
        }
        if (b->entries.empty()) {
            DropBody(b);
            return;
        }
        RemoveEntry(b->entries.front());
    }
}

// ---------------------------------------------------------------- the step

void PhysicsSystem::Impl::Sync() {
    // Brings the library objects in line with the scene objects and component values. No game code
    // runs in here, which is what allows the loop over the flat list; a rebuild or teleport marks
    // the lists dirty without changing them under the loop.
    KeepTreeBalanced();
    RefreshLists();
    for (Body* bp : bodyList) {
        Body& b = *bp;
        Vec3 pos = b.go->position();
        Quat rot = b.go->rotation();
        bool rebuild = !(LossyScale(b.go) == b.scale);
        for (std::size_t i = 0; i < b.entries.size() && !rebuild; ++i) rebuild = Changed(*b.entries[i]);
        if (b.rb && (b.rb->isKinematic != b.builtKinematic || b.rb->mass != b.builtMass)) rebuild = true;
        if (rebuild) {
            Rebuild(b);
            // After a change of size or scale a character may stand inside a wall, so its next
            // move starts by pushing it out.
            for (Entry* e : b.entries)
                if (e->character) static_cast<CharacterController*>(e->collider)->recover_ = true;
        } else if (!(pos == b.pos) || !(rot == b.rot)) {
            // Any difference counts, with no tolerance. This works because the stored pose is read
            // back from the object after each move made by the physics itself.
            Teleport(b, pos, rot);
        }
    }
}

void PhysicsSystem::Impl::CharactersFall(float dt) {
    // Only the vertical part of gravity moves characters. With none, or with gravity pointing up,
    // they do not fall and their fall speed stays as it is.
    const float g = -owner.gravity.y;
    if (g <= 0) return;
    RefreshLists();
    for (Entry* e : characterList) {
        if (e->sensing) continue;
        auto& cc = static_cast<CharacterController&>(*e->collider);
        const bool checked = cc.groundChecked_;
        // Read and then cleared, so a Move() call counts for one physics step only.
        cc.groundChecked_ = false;
        if (!cc.useGravity || !cc.isActiveAndEnabled()) continue;
        if (checked && cc.grounded_) {  // a move since the last step already found the ground under it
            cc.fallSpeed_ = 0;
            continue;
        }
        // The speed grows first and then moves the character. From rest with gravity 9.81 and a
        // step of 0.02 s, it moves down by 0.1962 * 0.02 = 0.0039 in the first step and by 0.3924
        // * 0.02 = 0.0078 in the second.
        float v = cc.fallSpeed_ + g * dt;
        // Goes past CharacterController::Move, so `groundChecked_` stays false and a character
        // that nobody moves is tested for ground on each step.
        MoveCharacter(cc, {0, -v * dt, 0});
        cc.fallSpeed_ = cc.grounded_ ? 0 : v;
    }
}

// One physics step: pick up changes made by code, prepare the bodies, let the characters fall,
// simulate, write the poses back and update the triggers. Trigger handlers are game code, so they
// come last, when the loops over the flat lists are done.
void PhysicsSystem::Impl::Step(float dt) {
    Sync();
    std::vector<std::pair<Body*, btTransform>> frozen;
    const btVector3 zero(0, 0, 0), one(1, 1, 1);
    RefreshLists();
    for (Body* bp : movingList) {
        Body& b = *bp;
        b.moved = false;
        if (!b.rigid) continue;
        Rigidbody& rb = *b.rb;
        const bool freeze = rb.constraints == RigidbodyConstraints::FreezeAll && !rb.isKinematic;
        if (!rb.isKinematic) {
            // Set on each step, so changes to gravity, useGravity or the constraints take effect
            // at the next one without a rebuild.
            b.rigid->setGravity(rb.useGravity ? Bt(owner.gravity) : zero);
            b.rigid->setLinearFactor(freeze ? zero : one);
            b.rigid->setAngularFactor(freeze ? zero : one);
        }
        // The request is used up here. It changes the position and leaves the body's rotation
        // alone.
        if (rb.hasMove_) {
            rb.hasMove_ = false;
            btTransform t = b.rigid->getWorldTransform();
            t.setOrigin(Bt(rb.moveTarget_));
            b.rigid->setWorldTransform(t);
            // For a simulated body the jump must not look like speed. For a kinematic one the
            // older pose is left in place, so the library sees motion: 0.1 units in a step of 0.02
            // s pushes other bodies as if moving at 5 units per second.
            if (!rb.isKinematic) b.rigid->setInterpolationWorldTransform(t);
            world.updateSingleAabb(b.rigid.get());
            b.moved = true;
        }
        // PairFilter reads this while the simulation looks for new pairs, so it has to be set
        // before stepSimulation.
        b.frozenNow = freeze;
        if (freeze) {
            // Asleep for the step: other bodies still bump off it, but pairs of frozen bodies cost nothing.
            b.rigid->setLinearVelocity(zero);
            b.rigid->setAngularVelocity(zero);
            b.rigid->forceActivationState(ISLAND_SLEEPING);
            // Taken after a MovePosition has been applied, so a frozen body is held at its new
            // place.
            frozen.emplace_back(&b, b.rigid->getWorldTransform());
        }
    }
    // Before the simulation, so that bodies react to where the characters now stand.
    CharactersFall(dt);
    // With 0 as the limit of substeps the library takes one step of exactly `dt` and does no
    // splitting or interpolation of its own.
    world.stepSimulation(dt, 0);
    for (auto& [b, t] : frozen) {
        // Undoes the sleep and puts back the saved pose and zero speed, so nothing from the
        // contacts of this step is left in a frozen body.
        b->rigid->forceActivationState(DISABLE_DEACTIVATION);
        b->rigid->setWorldTransform(t);
        b->rigid->setInterpolationWorldTransform(t);
        b->rigid->setLinearVelocity(zero);
        b->rigid->setAngularVelocity(zero);  // it has not moved: its broadphase box stands
    }
    // The simulation's poses back to the objects.
    RefreshLists();
    for (Body* bp : movingList) {
        Body& b = *bp;
        if (!b.rigid) continue;
        const bool freeze = b.rb->constraints == RigidbodyConstraints::FreezeAll;
        // The simulation does not move these bodies, so unless MovePosition did, their objects
        // already have the right pose.
        if ((b.rb->isKinematic || freeze) && !b.moved) continue;
        const btTransform& t = b.rigid->getWorldTransform();
        b.go->SetPosition(Mg(t.getOrigin()));
        // A frozen body keeps the object's own rotation, which avoids a round trip through the
        // library's matrix.
        if (!freeze) b.go->SetRotation(Mg(t.getRotation()));
        // Read back rather than copied from the library: going through a parent's transform can
        // round the numbers, and Sync would take the difference for a move made by code.
        b.pos = b.go->position();
        b.rot = b.go->rotation();
        PlaceOwnObjects(b, false);
    }
    UpdateTriggers();
}

namespace {

// The colliders overlapping one trigger.
struct OverlapQuery : btCollisionWorld::ContactResultCallback {
    using Entry = PhysicsSystem::Impl::Entry;
    using Body = PhysicsSystem::Impl::Body;
    // `self` is the trigger being tested. `found` collects hits from the exact tests and from the
    // library and may hold a collider more than once; UpdateTriggers removes the repeats.
    const Entry& self;
    std::vector<const Entry*> found;

    explicit OverlapQuery(const Entry& e) : self(e) {}

    // Replaces the library's test of groups and masks, which would rule out everything for a
    // trigger. UpdateTriggers calls it too, before its own exact tests.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == self.object.get()) return false;
        if (obj->getUserIndex() == kOwnerEntry) {
            auto* o = static_cast<const Entry*>(obj->getUserPointer());
            // Two colliders that are both static are skipped, as are colliders on the same object
            // or on one above or below it.
            return (PhysicsSystem::Impl::Mobile(self) || PhysicsSystem::Impl::Mobile(*o)) &&
                   !Related(o->body->go, self.body->go);
        }
        if (obj->getUserIndex() == kOwnerBody) {
            auto* b = static_cast<const Body*>(obj->getUserPointer());
            return !b->children.empty() && !Related(b->go, self.body->go);
        }
        return false;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // The library also reports points that are merely close. A distance of 0 or more means the
        // shapes do not go into each other.
        if (cp.getDistance() >= 0) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == self.object.get() ? w1 : w0;
        const btCollisionObject* obj = other->getCollisionObject();
        const Entry* o = nullptr;
        if (obj->getUserIndex() == kOwnerEntry) {
            o = static_cast<const Entry*>(obj->getUserPointer());
        } else {
            // A child of a compound body: its shape names its collider.
            for (const btCollisionObjectWrapper* w = other; w && !o; w = w->m_parent)
                o = static_cast<const Entry*>(w->getCollisionShape()->getUserPointer());
            // No shape on the way up named a collider, so the contact is credited to the body's
            // first child.
            if (!o) {
                auto* b = static_cast<const Body*>(obj->getUserPointer());
                if (!b->children.empty()) o = b->children.front();
            }
        }
        // The library reports several points for one contact, so this catches the repeats that
        // come in a row.
        if (o && o != &self && (found.empty() || found.back() != o)) found.push_back(o);
        return 0;
    }
};

}  // namespace

namespace {

// A shape as an upright capsule: a vertical segment of half length `half` about `c`, grown by `r` (spheres have
// no segment). False for shapes that are not one.
bool AsRound(const PhysicsSystem::Impl::Entry& e, const btTransform& xf, Vec3& c, float& half, float& r) {
    using Geom = PhysicsSystem::Impl::Geom;
    c = Mg(xf.getOrigin());
    r = e.radius;
    if (e.geom == Geom::Sphere) return half = 0, true;
    // The frame of a character is upright by construction. A capsule that is tilted is left to the
    // library's test.
    if (e.geom == Geom::Capsule && (e.character || Upright(xf))) return half = e.halfHeight, true;
    return false;
}

}  // namespace

// Whether two colliders overlap, for the pairs of simple upright shapes; `decided` false for the others.
bool PhysicsSystem::Impl::Overlap(const Entry& a, const btTransform& xa, const Entry& b, const btTransform& xb,
                                  bool& decided) {
    decided = true;
    Vec3 ca, cb;
    float ha = 0, hb = 0, ra = 0, rb = 0;
    const bool roundA = AsRound(a, xa, ca, ha, ra), roundB = AsRound(b, xb, cb, hb, rb);
    if (roundA && roundB) {
        // Two vertical segments are as far apart as one centre is from a segment as long as both
        // together. With half segments and radii of 0.5, centres at (0, 0, 0) and (0.6, 1.5, 0):
        // the nearest point is (0, 1, 0), the squared distance 0.36 + 0.25 = 0.61, which is below
        // 1, so they overlap. Just touching does not count.
        Vec3 h{0, ha + hb, 0};
        Vec3 away = cb - physics::ClosestOnSegment(cb, ca - h, ca + h);
        return Dot(away, away) < (ra + rb) * (ra + rb);
    }
    auto boxRound = [](const Entry& box, const btTransform& xbox, Vec3 c, float h, float r) {
        // In the box's frame the capsule is a point if the box is made taller by the capsule's
        // half segment. With half extents of 1, h = 0.5 and r = 0.5, a centre at (1.4, 1.2, 0) is
        // nearest to (1, 1.2, 0), and 0.16 < 0.25 means overlap. A centre inside the box gives a
        // distance of 0 and so overlaps as well.
        Vec3 p = Mg(xbox.invXform(Bt(c)));
        Vec3 e{box.half.x, box.half.y + h, box.half.z};
        Vec3 q{std::clamp(p.x, -e.x, e.x), std::clamp(p.y, -e.y, e.y), std::clamp(p.z, -e.z, e.z)};
        return Dot(p - q, p - q) < r * r;
    };
    if (a.geom == Geom::Box && Upright(xa) && roundB) return boxRound(a, xa, cb, hb, rb);
    if (b.geom == Geom::Box && Upright(xb) && roundA) return boxRound(b, xb, ca, ha, ra);
    // Two boxes, tilted shapes and meshes end up here.
    decided = false;
    return false;
}

// Finds all overlaps of this step from scratch, compares them with `pairs` and sends the
// notifications. `pairs` is brought fully up to date before the first handler runs, so the
// handlers see the new state and may change it.
void PhysicsSystem::Impl::UpdateTriggers() {
    std::vector<Key>& now = overlapScratch;
    now.clear();
    RefreshLists();
    std::vector<const btCollisionObject*>& near = triggerScratch;
    for (Entry* ep : triggerList) {
        Entry& t = *ep;
        if (!t.object) continue;
        OverlapQuery q(t);
        const btTransform& tx = t.object->getWorldTransform();
        btVector3 lo, hi;
        t.shape->getAabb(tx, lo, hi);
        near.clear();
        Overlapping(lo, hi, near);
        for (const btCollisionObject* obj : near) {
            if (obj == t.object.get() || !q.needsCollision(const_cast<btBroadphaseProxy*>(obj->getBroadphaseHandle())))
                continue;
            // Exact tests for the simple upright shapes; the library's contact test for the rest.
            bool decided = true;
            if (obj->getUserIndex() == kOwnerEntry) {
                auto* o = static_cast<const Entry*>(obj->getUserPointer());
                if (Overlap(t, tx, *o, obj->getWorldTransform(), decided)) q.found.push_back(o);
            } else {
                // The children have no objects of their own, so each is tested at the body's pose
                // times its own frame.
                for (const Entry* c : static_cast<const Body*>(obj->getUserPointer())->children) {
                    bool one = true;
                    if (Overlap(t, tx, *c, obj->getWorldTransform() * c->local, one)) q.found.push_back(c);
                    // A single undecided child sends the whole body to the library's test.
                    // Children already found may then be reported again, which does no harm
                    // because the keys are made unique below.
                    decided = decided && one;
                }
            }
            if (!decided) world.contactPairTest(t.object.get(), const_cast<btCollisionObject*>(obj), q);
        }
        // When both sides are triggers, each finds the other; with the lower id first, the two
        // finds give the same key.
        for (const Entry* o : q.found) now.push_back(t.id < o->id ? Key{t.id, o->id} : Key{o->id, t.id});
    }
    // The binary search below needs the keys sorted, and removing repeats needs equal keys side by
    // side.
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());

    std::vector<Pair> exits, enters, stays;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (!std::binary_search(now.begin(), now.end(), it->first)) {
            exits.push_back(it->second);
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    for (const Key& k : now) {
        auto it = pairs.find(k);
        if (it == pairs.end()) {
            // The lower id joined the world first, so `a` is the side that is told first.
            Pair p{entries.at(k.first)->collider, entries.at(k.second)->collider, k.first, k.second, nextSeq++};
            it = pairs.emplace(k, p).first;
            enters.push_back(p);
        }
        // New overlaps are added here too, so the step that sends an enter also sends a stay.
        stays.push_back(it->second);
    }
    // The loop over `now` goes by ids, so exits and stays need sorting. The enters are in order
    // already, because their numbers were handed out as they were added.
    auto bySeq = [](const Pair& x, const Pair& y) { return x.seq < y.seq; };
    std::sort(exits.begin(), exits.end(), bySeq);
    std::sort(stays.begin(), stays.end(), bySeq);

    for (const Pair& p : exits) {
        Deliver(p.a, p.ida, *p.b, Notice::Exit, [] { return true; });
        Deliver(p.b, p.idb, *p.a, Notice::Exit, [] { return true; });
    }
    for (const Pair& p : enters) NotifyPair(p, Notice::Enter);
    for (const Pair& p : stays) NotifyPair(p, Notice::Stay);
}

void PhysicsSystem::Impl::NotifyPair(const Pair& p, Notice n) {
    // The pair may have ended through an earlier handler, or ended and begun again. The sequence
    // number tells the new overlap from the one this notice is about.
    auto valid = [this, &p] {
        auto it = pairs.find({p.ida, p.idb});
        return it != pairs.end() && it->second.seq == p.seq;
    };
    if (!valid()) return;
    Deliver(p.a, p.ida, *p.b, n, valid);
    if (!valid()) return;
    Deliver(p.b, p.idb, *p.a, n, valid);
}

// Tells the enabled behaviours of `to`'s object, one by one, while `to` is still in the world, its object alive and
// the overlap still going on (`valid`); game code may switch anything off in between.
template <class Valid>
void PhysicsSystem::Impl::Deliver(Collider* to, std::uint64_t toId, Collider& other, Notice n, Valid valid) {
    // The order of the tests matters: Registered does not follow the pointer, and only when it
    // says yes is the collider read.
    auto still = [&] { return Registered(to, toId) && Alive(to->gameObject()) && valid(); };
    if (!still()) return;
    GameObject* go = to->gameObject();
    // Goes by index and asks for the size on each round, since a handler may add or remove
    // components and a stored iterator would not survive that.
    for (std::size_t i = 0; i < go->components().size(); ++i) {
        Behaviour* b = go->components()[i].get();
        if (!b->isActiveAndEnabled()) continue;
        switch (n) {
            case Notice::Enter: b->OnTriggerEnter(other); break;
            case Notice::Stay: b->OnTriggerStay(other); break;
            case Notice::Exit: b->OnTriggerExit(other); break;
        }
        if (!still()) return;
    }
}

// ---------------------------------------------------------------- ray casts

namespace {


// The closest solid along a ray, walking the broadphase trees nearest box first and skipping every box that
// starts beyond the closest hit so far.
struct RayQuery {
    using Entry = PhysicsSystem::Impl::Entry;
    using Body = PhysicsSystem::Impl::Body;
    using Geom = PhysicsSystem::Impl::Geom;

    Vec3 o, d, inv;
    // The length of ray still of interest. It starts as the maximum distance and shrinks with each
    // hit, which lets the later tests skip more and more.
    float best;
    const Entry* hit = nullptr;
    Vec3 normal;
    const GameObject* ignore = nullptr;  // and the objects related to it
    // Meshes (level ground, spanning much of the level) are tested last, along the ray cut short by the closest
    // simpler hit: walking their triangle trees is the expensive part of a ray.
    static constexpr int kMaxDeferred = 8;
    std::pair<const Entry*, btTransform> meshes[kMaxDeferred];
    int deferred = 0;

    RayQuery(Vec3 origin, Vec3 dir, float length) : o(origin), d(dir), best(length) {
        // A direction part of 0 gets a large finite inverse. With infinity, an origin lying
        // exactly on a box face would give 0 times infinity, which is not a number and would upset
        // the comparisons.
        inv = {dir.x != 0 ? 1 / dir.x : 1e30f, dir.y != 0 ? 1 / dir.y : 1e30f, dir.z != 0 ? 1 / dir.z : 1e30f};
    }

    // Where the ray enters a tree box (0 when it starts inside), or false when it misses it within `best`.
    bool Enters(const btDbvtVolume& v, float& t) const {
        const btVector3 &lo = v.Mins(), &hi = v.Maxs();
        // For each axis this is where the ray crosses the box's two planes. The ray is inside the
        // box between the latest entry and the earliest exit.
        float t1 = (lo.x() - o.x) * inv.x, t2 = (hi.x() - o.x) * inv.x;
        float tmin = std::min(t1, t2), tmax = std::max(t1, t2);
        t1 = (lo.y() - o.y) * inv.y;
        t2 = (hi.y() - o.y) * inv.y;
        tmin = std::max(tmin, std::min(t1, t2));
        tmax = std::min(tmax, std::max(t1, t2));
        t1 = (lo.z() - o.z) * inv.z;
        t2 = (hi.z() - o.z) * inv.z;
        tmin = std::max(tmin, std::min(t1, t2));
        tmax = std::min(tmax, std::max(t1, t2));
        t = std::max(tmin, 0.0f);
        // A box behind the origin has its exit at a negative distance, below `t`, and is missed.
        return tmax >= t && t <= best;
    }

    // May be called for several trees in turn. Each call starts with `best` as the earlier ones
    // left it, so a hit in one tree shortens the search in the next.
    void Walk(const btDbvtNode* root, std::vector<std::pair<const btDbvtNode*, float>>& stack) {
        float t;
        if (!root || !Enters(root->volume, t)) return;
        stack.clear();
        stack.emplace_back(root, t);
        while (!stack.empty()) {
            auto [n, entry] = stack.back();
            stack.pop_back();
            if (entry > best) continue;  // a closer hit came in since it was pushed
            if (n->isleaf()) {
                Process(static_cast<const btBroadphaseProxy*>(n->data));
                continue;
            }
            float t0, t1;
            bool h0 = Enters(n->childs[0]->volume, t0), h1 = Enters(n->childs[1]->volume, t1);
            if (h0 && h1) {  // the nearer one on top
                bool firstNearer = t0 <= t1;
                // The stack gives back what was pushed last, so the farther box goes in first. A
                // hit in the nearer one then often rules the farther one out without opening it.
                stack.emplace_back(firstNearer ? n->childs[1] : n->childs[0], firstNearer ? t1 : t0);
                stack.emplace_back(firstNearer ? n->childs[0] : n->childs[1], firstNearer ? t0 : t1);
            } else if (h0) {
                stack.emplace_back(n->childs[0], t0);
            } else if (h1) {
                stack.emplace_back(n->childs[1], t1);
            }
        }
    }

    void Process(const btBroadphaseProxy* proxy) {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj->getUserIndex() == kOwnerEntry) {
            auto* e = static_cast<const Entry*>(obj->getUserPointer());
            if (!e->trigger && !e->sensing && !(ignore && Related(e->body->go, ignore)))
                Test(*e, obj->getWorldTransform());
        } else if (obj->getUserIndex() == kOwnerBody) {
            auto* b = static_cast<const Body*>(obj->getUserPointer());
            if (ignore && Related(b->go, ignore)) return;
            // Triggers, characters and meshes never become children, so no test for them is needed
            // here.
            for (const Entry* e : b->children) Test(*e, obj->getWorldTransform() * e->local);
        }
    }

    // A hit counts only when it is strictly closer, so of two surfaces at the same distance the
    // one tested first wins.
    void Take(const Entry& e, float t, Vec3 n) {
        if (t < 0 || t >= best) return;
        best = t;
        hit = &e;
        normal = n.Normalized();
    }

    void Test(const Entry& e, const btTransform& xf) {
        float t = 0;
        Vec3 n;
        switch (e.geom) {
            case Geom::Box: {
                // The ray is carried into the box's own frame. A rotation's transpose is its
                // inverse, and turning and moving keep lengths, so the distance found there holds
                // in the world as well; only the normal has to be turned back.
                Vec3 lo = Mg(xf.invXform(Bt(o))), ld = Mg(xf.getBasis().transpose() * Bt(d));
                if (physics::RayBox(lo, ld, e.half, t, n)) Take(e, t, Mg(xf.getBasis() * Bt(n)));
                break;
            }
            case Geom::Sphere:
                if (physics::RaySphere(o, d, Mg(xf.getOrigin()), e.radius, t, n)) Take(e, t, n);
                break;
            case Geom::Capsule: {
                Vec3 axis = Mg(xf.getBasis().getColumn(1)) * e.halfHeight, c = Mg(xf.getOrigin());
                if (physics::RayCapsule(o, d, c - axis, c + axis, e.radius, t, n)) Take(e, t, n);
                break;
            }
            case Geom::Mesh:
                // When the list of postponed meshes is full, further ones are tested at once. The
                // result is the same and only the saving is lost.
                if (deferred < kMaxDeferred) meshes[deferred++] = {&e, xf};
                else TestMesh(e, xf);
                break;
            case Geom::None: break;
        }
    }

    // The ray within `best` touches the box (cheap test before the exact one).
    bool Overlaps(const physics::RayGrid::Box& b) const {
        float t1 = (b.lo.x - o.x) * inv.x, t2 = (b.hi.x - o.x) * inv.x;
        float tmin = std::min(t1, t2), tmax = std::max(t1, t2);
        t1 = (b.lo.y - o.y) * inv.y;
        t2 = (b.hi.y - o.y) * inv.y;
        tmin = std::max(tmin, std::min(t1, t2));
        tmax = std::min(tmax, std::max(t1, t2));
        t1 = (b.lo.z - o.z) * inv.z;
        t2 = (b.hi.z - o.z) * inv.z;
        tmin = std::max(tmin, std::min(t1, t2));
        tmax = std::min(tmax, std::max(t1, t2));
        return tmax >= std::max(tmin, 0.0f) && tmin <= best;
    }

    // Call this after all other tests and before reading `hit`: until then a mesh that lies closer
    // may still be waiting in the list.
    void Finish() {
        for (int i = 0; i < deferred; ++i) TestMesh(*meshes[i].first, meshes[i].second);
        deferred = 0;
    }

    void TestMesh(const Entry& e, const btTransform& xf) {
        if (!e.triangleGrid) return;
        const Vec3 lo = Mg(xf.invXform(Bt(o))), ld = Mg(xf.getBasis().transpose() * Bt(d));
        const btScalar* v = e.meshVertices.data();
        auto vertex = [&](int i) { return Vec3{v[3 * i], v[3 * i + 1], v[3 * i + 2]}; };
        // March holds a reference to this and `test` lowers it, so the walk through the grid ends
        // as soon as the next cell lies beyond the closest triangle.
        float nearest = best;
        Vec3 n;
        auto test = [&](std::uint32_t tri) {
            float t;
            Vec3 tn;
            const int* idx = &e.meshIndices[3 * tri];
            if (physics::RayTriangle(lo, ld, vertex(idx[0]), vertex(idx[1]), vertex(idx[2]), t, tn) && t < nearest) {
                nearest = t;
                n = tn;
            }
        };
        // The grid leaves its large boxes to the caller. Testing them first also shortens the walk
        // that follows.
        for (std::uint32_t tri : e.triangleGrid->large()) test(tri);
        e.triangleGrid->March(lo, ld, nearest, test);
        if (nearest < best) Take(e, nearest, Mg(xf.getBasis() * Bt(n)));
    }
};

}  // namespace

// Rebuilds one of the two ray grids from the current poses. Triggers, switched-off characters and
// entries without a shape are left out, so the ray cast need not look for them.
void PhysicsSystem::Impl::Refresh(RaySet& set, bool moving) {
    set.items.clear();
    std::vector<physics::RayGrid::Box> boxes;
    auto add = [&](const Entry* e, const btTransform& xf) {
        btVector3 lo, hi;
        e->shape->getAabb(xf, lo, hi);
        set.items.push_back({e, xf});
        boxes.push_back({Mg(lo), Mg(hi)});
    };
    RefreshLists();
    for (const Body* bp : moving ? movingList : bodyList) {
        const Body& b = *bp;
        // bodyList holds the moving bodies too, and they belong in the other grid.
        if (b.moving != moving) continue;
        // The children of a rigid body have no object of their own, so this loop and the next
        // never add the same collider.
        if (b.rigid)
            for (const Entry* e : b.children) add(e, b.rigid->getWorldTransform() * e->local);
        for (const Entry* e : b.entries)
            if (e->object && !e->trigger && !e->sensing && e->geom != Geom::None)
                add(e, e->object->getWorldTransform());
    }
    set.grid.Build(boxes);
    set.dirty = false;
}

// Sees the world as of the last step, sync or character move; objects that code has moved since
// are tested at their old place. On a miss `hit` is left unchanged.
bool PhysicsSystem::Impl::Raycast(Vec3 origin, Vec3 dir, RaycastHit& hit, float maxDistance) {
    float len = dir.Length();
    // Written as negated comparisons, so that values that are not numbers are turned away as well.
    if (!(len > 1e-8f) || !(maxDistance > 0) || !std::isfinite(len)) return false;
    dir = dir / len;
    KeepTreeBalanced();
    // A ray without a length limit ends where it leaves the world's bounds.
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    float tEnter = 0, tExit = maxDistance;
    const float po[3] = {origin.x, origin.y, origin.z}, pd[3] = {dir.x, dir.y, dir.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(pd[i]) < 1e-12f) {
            if (po[i] < lo[i] || po[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - po[i]) / pd[i], t2 = (hi[i] - po[i]) / pd[i];
        // Clips the ray to the bounds of the whole world, which also turns an infinite maximum
        // distance into a finite length.
        tEnter = std::max(tEnter, std::min(t1, t2));
        tExit = std::min(tExit, std::max(t1, t2));
    }
    if (tEnter > tExit) return false;
    // The small addition keeps a surface lying right on the world's bounds from being lost to
    // rounding. It can let through a hit just beyond maxDistance only if that limit were raised,
    // and the minimum prevents this.
    RayQuery q(origin, dir, std::min(maxDistance, tExit + 0.01f));
    if (staticRays.dirty) Refresh(staticRays, false);
    if (movingRays.dirty) Refresh(movingRays, true);
    // Large boxes, such as the ground, come first: a hit on one shortens the ray before the grids
    // are walked.
    for (RaySet* set : {&staticRays, &movingRays})
        for (std::uint32_t i : set->grid.large())
            if (q.Overlaps(set->grid.box(i))) q.Test(*set->items[i].e, set->items[i].xf);
    // The grid watches `q.best` by reference, so hits in the static grid also cut short the walk
    // through the moving one.
    for (RaySet* set : {&staticRays, &movingRays})
        set->grid.March(origin, dir, q.best, [&](std::uint32_t i) {
            const physics::RayGrid::Box& b = set->grid.box(i);
            if (q.Overlaps(b)) q.Test(*set->items[i].e, set->items[i].xf);
        });
    q.Finish();
    if (!q.hit || q.best > maxDistance) return false;
    hit.collider = q.hit->collider;
    hit.gameObject = q.hit->collider->gameObject();
    hit.distance = q.best;
    hit.point = origin + dir * q.best;
    hit.normal = q.normal;
    return true;
}

// ---------------------------------------------------------------- characters

bool PhysicsSystem::Impl::BlocksCharacter(const btCollisionObject* obj, const Entry& self) const {
    if (obj == self.object.get()) return false;
    if (obj->getUserIndex() == kOwnerEntry) {
        auto* o = static_cast<const Entry*>(obj->getUserPointer());
        return !o->trigger && !o->sensing && !Related(o->body->go, self.body->go);
    }
    if (obj->getUserIndex() == kOwnerBody) {
        auto* b = static_cast<const Body*>(obj->getUserPointer());
        return !b->children.empty() && !Related(b->go, self.body->go);
    }
    return false;
}

namespace {

// The collision questions physics::MoveCapsule asks while it moves a character. It reads the
// capsule's size from the entry and keeps the running sweep in members, so one object serves one
// character and one question at a time.
class CharacterQueries : public physics::CapsuleQueries {
public:
    using Impl = PhysicsSystem::Impl;
    CharacterQueries(Impl& w, Impl::Entry& e, float skin) : w_(w), e_(e), skin_(skin) {}

    // Candidates from the broadphase boxes the capsule's path overlaps; exact tests for the upright simple shapes,
    // the library's convex cast for the rest (meshes, tilted shapes).
    physics::SweepHit Sweep(Vec3 from, Vec3 to) override {
        physics::SweepHit out;
        Vec3 delta = to - from;
        float len = delta.Length();
        // Too short to have a direction, so it is reported as free.
        if (len < 1e-7f) return out;
        from_ = from;
        dir_ = delta / len;
        best_ = len;
        any_ = false;
        // Half the size of the capsule's bounding box. Added around both ends of the path, it
        // covers every place the capsule passes through.
        Vec3 reach{e_.radius, e_.radius + e_.halfHeight, e_.radius};
        Vec3 lo{std::min(from.x, to.x), std::min(from.y, to.y), std::min(from.z, to.z)};
        Vec3 hi{std::max(from.x, to.x), std::max(from.y, to.y), std::max(from.z, to.z)};
        w_.candidates.clear();
        w_.Overlapping(Bt(lo - reach), Bt(hi + reach), w_.candidates);
        for (const btCollisionObject* obj : w_.candidates) {
            if (!w_.BlocksCharacter(obj, e_)) continue;
            if (obj->getUserIndex() == kOwnerEntry) {
                Test(*static_cast<const Impl::Entry*>(obj->getUserPointer()), obj->getWorldTransform(), obj);
            } else {
                for (const Impl::Entry* c : static_cast<const Impl::Body*>(obj->getUserPointer())->children)
                    Test(*c, obj->getWorldTransform() * c->local, obj);
            }
        }
        if (!any_) return out;
        out.hit = true;
        out.distance = best_;
        out.normal = normal_;
        return out;
    }

    bool Below(Vec3 centre, float reach, Vec3& normal, float& distance) override {
        // A single ray straight down from the capsule's centre, so the distance includes the half
        // segment and the radius. `reach` has to be longer than both to find ground under the
        // feet.
        RayQuery q(centre, {0, -1, 0}, reach);
        q.ignore = e_.body->go;
        // Uses the trees and not the ray grids. The trees are kept current with each move, while
        // the moving grid would need rebuilding after each character that moved.
        q.Walk(w_.broadphase.m_sets[1].m_root, w_.nodeStack);
        q.Walk(w_.broadphase.m_sets[0].m_root, w_.nodeStack);
        q.Finish();
        if (!q.hit) return false;
        normal = q.normal;
        distance = q.best;
        return true;
    }

    Vec3 Depenetrate(Vec3 at) override {
        Vec3 pos = at;
        // Each round resolves the deepest contact only. In a corner, leaving one wall can press
        // the capsule into the other, hence the repeats; after four rounds the position is taken
        // as it is.
        for (int i = 0; i < 4; ++i) {
            // The contact test works at the object's own pose, so the object is really moved for
            // each try. MoveCharacter sets its final pose afterwards.
            e_.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(pos)));
            Push q(w_, e_);
            w_.world.contactTest(e_.object.get(), q);
            if (q.deepest > -1e-4f) break;
            // Moves out by the depth plus half the skin: 0.1 deep with a skin of 0.01 is a push of
            // 0.105. `deepest` is negative, which is why it is subtracted.
            pos += Mg(q.push) * (skin_ * 0.5f - q.deepest);
        }
        return pos;
    }

private:
    void Take(float t, Vec3 n) {
        if (t < best_) {
            best_ = t;
            normal_ = n.Normalized();
            any_ = true;
        }
    }

    // Tests one collider over the part of the path still open. The capsule is treated as a moving
    // sphere centre by growing the other shape: its half segment is added along the vertical, its
    // radius all round.
    void Test(const Impl::Entry& o, const btTransform& xf, const btCollisionObject* obj) {
        const float a = e_.halfHeight, r = e_.radius;
        const Vec3 c = Mg(xf.getOrigin());
        float t = 0;
        Vec3 n;
        switch (o.geom) {
            case Impl::Geom::Sphere:
                if (physics::SweepCapsule(from_, dir_, best_, c - Vec3{0, a, 0}, c + Vec3{0, a, 0}, r + o.radius, t, n))
                    Take(t, n);
                return;
            case Impl::Geom::Capsule:
                // Only an upright capsule can be grown by simply adding the two segments; a tilted
                // one goes on to the library's cast.
                if (o.character || Upright(xf)) {
                    Vec3 h{0, a + o.halfHeight, 0};
                    if (physics::SweepCapsule(from_, dir_, best_, c - h, c + h, r + o.radius, t, n)) Take(t, n);
                    return;
                }
                break;
            case Impl::Geom::Box:
                if (Upright(xf)) {
                    const btMatrix3x3& basis = xf.getBasis();
                    // The sweep is done in the box's frame. The box is upright, so the character's
                    // vertical segment is vertical there too and can be added to the half height.
                    Vec3 lo = Mg(xf.invXform(Bt(from_))), ld = Mg(basis.transpose() * Bt(dir_));
                    Vec3 half{o.half.x, o.half.y + a, o.half.z};
                    if (physics::SweepRoundedBox(lo, ld, best_, half, r, t, n)) Take(t, Mg(basis * Bt(n)));
                    return;
                }
                break;
            case Impl::Geom::Mesh: break;
            case Impl::Geom::None: return;
        }
        Cast cast(Bt(dir_));
        btTransform start(btQuaternion::getIdentity(), Bt(from_));
        // The cast covers the path up to the closest hit so far, so its fraction has to be
        // multiplied by `best_` to give a distance.
        btTransform end(btQuaternion::getIdentity(), Bt(from_ + dir_ * best_));
        btCollisionWorld::objectQuerySingle(static_cast<const btConvexShape*>(e_.shape.get()), start, end,
                                            const_cast<btCollisionObject*>(obj), o.shape.get(), xf, cast, 0);
        if (cast.any) Take(cast.m_closestHitFraction * best_, Mg(cast.normal));
    }

    // The library's convex cast against one shape, keeping only contacts the motion runs into.
    struct Cast : btCollisionWorld::ConvexResultCallback {
        btVector3 dir;
        btVector3 normal{0, 1, 0};
        bool any = false;
        explicit Cast(btVector3 d) : dir(d) {}
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            btVector3 n = r.m_hitNormalLocal;
            // Some shapes report the normal in their own frame, and the check against the
            // direction needs it in the world's.
            if (!normalInWorldSpace) n = r.m_hitCollisionObject->getWorldTransform().getBasis() * n;
            if (n.length2() < btScalar(1e-12)) return m_closestHitFraction;
            n.normalize();
            // A capsule resting on the floor touches it all the time. Counting that contact as a
            // hit would stop each move along the floor at distance 0.
            if (n.dot(dir) >= btScalar(-1e-4)) return m_closestHitFraction;  // moving away from it or along it
            if (r.m_hitFraction < m_closestHitFraction) {
                m_closestHitFraction = r.m_hitFraction;
                normal = n;
                any = true;
            }
            return m_closestHitFraction;
        }
    };

    // Keeps the deepest contact among all solids touching the character, with the direction that
    // leads out of it. Depths are negative, so deeper means smaller.
    struct Push : btCollisionWorld::ContactResultCallback {
        const Impl& w;
        const Impl::Entry& self;
        btScalar deepest = 0;
        btVector3 push{0, 1, 0};
        Push(const Impl& wi, const Impl::Entry& e) : w(wi), self(e) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return w.BlocksCharacter(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            btScalar dist = cp.getDistance();
            if (dist >= deepest) return 0;
            deepest = dist;
            // The normal points from the second object towards the first.
            push = w0->getCollisionObject() == self.object.get() ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
            return 0;
        }
    };

    Impl& w_;
    Impl::Entry& e_;
    float skin_;
    Vec3 from_, dir_, normal_;
    float best_ = 0;
    bool any_ = false;
};

}  // namespace

// Moves a character with collisions and writes the result to its object at once. Scale, size and
// pose are checked first, because code may have changed them since the last physics step.
int PhysicsSystem::Impl::MoveCharacter(CharacterController& cc, Vec3 motion) {
    Entry* e = Find(cc);
    if (!e || e->sensing) return CollisionNone;
    Body& b = *e->body;
    if (!(LossyScale(b.go) == b.scale) || Changed(*e)) {
        Rebuild(b);
        cc.recover_ = true;
    }
    if (!e->object) return CollisionNone;
    Vec3 pos = b.go->position();
    Quat rot = b.go->rotation();
    if (!(pos == b.pos) || !(rot == b.rot)) Teleport(b, pos, rot);
    // From the object's origin to the capsule's centre, in world units. The movement works on the
    // centre, so this is added at the start and taken off again at the end.
    const Vec3 offset = rot * Mg(e->local.getOrigin());
    physics::MotionParams p;
    p.skin = std::max(cc.skinWidth, 1e-4f);
    p.stepOffset = std::max(0.0f, cc.stepOffset * b.scale.y);
    p.radius = e->radius;
    p.halfSegment = e->halfHeight;
    // The slope limit as the smallest upward part of a ground normal: 45 degrees gives 0.707. The
    // lower bound of 0.01 keeps upright walls from counting as ground even at a limit of 90
    // degrees.
    p.minGroundY = std::max(0.01f, std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * 0.017453292f));
    CharacterQueries q(*this, *e, p.skin);
    Vec3 start = pos + offset;
    if (cc.recover_) {
        // The sweeps look for surfaces ahead and cannot lead out of a solid the capsule already
        // stands in, so that is settled first.
        start = q.Depenetrate(start);
        cc.recover_ = false;
    }
    // Takes the grounded state of the previous move as input, then replaces it with the result.
    physics::MotionResult r = physics::MoveCapsule(q, start, motion, p, cc.grounded_);
    cc.grounded_ = r.grounded;
    cc.flags_ = r.flags;
    b.go->SetPosition(r.position - offset);
    // Read back for the same reason as after the simulation: Sync must not mistake this move for a
    // teleport.
    b.pos = b.go->position();
    b.rot = b.go->rotation();
    PlaceOwnObjects(b, false);
    return r.flags;
}

void PhysicsSystem::Impl::DriveJoysticks(Engine& engine, float dt) {
    if (dt <= 0) return;
    const TypeInfo* type = Registry::Get().Find<Joystick>();
    // The joysticks are collected first and used afterwards, so the walk over the engine's objects
    // is finished before anything moves.
    joysticks.clear();
    engine.ForEachObject([&](GameObject* o) {
        if (!o->activeInHierarchy()) return true;
        for (auto& c : o->components())
            if (type ? &c->type() == type : dynamic_cast<Joystick*>(c.get()) != nullptr)
                joysticks.push_back(static_cast<Joystick*>(c.get()));
        return true;
    });
    for (Joystick* j : joysticks) {
        GameObject* t = j->target;
        // Checked again here because an earlier joystick in the list may have changed this one's
        // target.
        if (!j->isActiveAndEnabled() || !t || t->destroyed() || !t->activeInHierarchy()) continue;
        auto* cc = t->GetComponent<CharacterController>();
        if (!cc || !cc->isActiveAndEnabled() || !Find(*cc)) continue;
        float turn = j->Axis("Horizontal"), forward = j->Axis("Vertical");
        // Turns before walking, so the forward direction below is already the new one. At 90
        // degrees per second, an axis of 0.5 and a frame of 0.02 s, the turn is 0.9 degrees.
        if (turn != 0) t->SetRotation(Quat::AngleAxis(j->horizontalSpeed * turn * dt, {0, 1, 0}) * t->rotation());
        if (forward != 0) {
            Vec3 f = t->forward();
            // The direction is flattened and brought back to length 1, so a target looking
            // downwards walks at full speed. One looking straight up or down has no horizontal
            // direction left, and the length check skips its move.
            f.y = 0;
            f = f.Normalized();
            if (f.Length() > 0.5f) cc->Move(f * (j->verticalSpeed * forward * dt));
        }
    }
}

// ---------------------------------------------------------------- the system and the components' hooks

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>(*this)) {}
// Defined here because destroying the unique_ptr needs the full definition of Impl.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::FixedStep(Engine&, float dt) { impl_->Step(dt); }
void PhysicsSystem::LateFrame(Engine& engine, float dt) { impl_->DriveJoysticks(engine, dt); }
void PhysicsSystem::ObjectDeactivated(GameObject& go) { impl_->RemoveObject(go); }
void PhysicsSystem::SyncTransforms() { impl_->Sync(); }
std::size_t PhysicsSystem::colliderCount() const { return impl_->entries.size(); }
std::size_t PhysicsSystem::overlapCount() const { return impl_->pairs.size(); }

bool PhysicsSystem::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) {
    return impl_->Raycast(origin, direction, hit, maxDistance);
}

PhysicsSystem* Physics::system() {
    auto* e = Engine::CurrentOrNull();
    return e ? e->system<PhysicsSystem>() : nullptr;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) {
    auto* s = system();
    return s && s->Raycast(origin, direction, hit, maxDistance);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance);
}

void Physics::SyncTransforms() {
    if (auto* s = system()) s->SyncTransforms();
}

namespace {
// Null when the object is not part of an engine or the engine has no physics; the component then
// stays out of the world until it is enabled again.
PhysicsSystem* SystemOf(const Behaviour& b) {
    auto* go = b.gameObject();
    return go && go->engine() ? go->engine()->system<PhysicsSystem>() : nullptr;
}
}  // namespace

void Collider::OnEnable() {
    if (world_) return;
    if (auto* s = SystemOf(*this)) s->impl_->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->impl_->RemoveCollider(*this);
}

// Not a mere repeat of OnDisable: a character that was switched off earlier is still in the world
// as a sensor and leaves it here.
void Collider::OnDestroy() {
    if (world_) world_->impl_->RemoveCollider(*this);
}

void CharacterController::OnEnable() {
    // Still in the world means it was only switched off, so its entry and its overlaps are kept
    // and it starts to block again. Something may have moved into its place meanwhile, hence the
    // recovery.
    if (world_) {
        world_->impl_->SetSensing(*this, false);
        recover_ = true;
        return;
    }
    Collider::OnEnable();
    recover_ = true;
}

void CharacterController::OnDisable() {
    if (!world_) return;
    GameObject* go = gameObject();
    // With the object still active, just the component was switched off and the trigger overlaps
    // go on. Otherwise the object itself is going away and the collider leaves the world with an
    // exit to each overlap.
    if (go->activeInHierarchy() && !go->destroyed()) world_->impl_->SetSensing(*this, true);  // switched off
    else world_->impl_->RemoveCollider(*this);
}

int CharacterController::Move(Vec3 motion) {
    if (!world_ || !isActiveAndEnabled()) return CollisionNone;
    int flags = world_->impl_->MoveCharacter(*this, motion);
    // A move upwards does not look for the ground, so after one the next physics step still makes
    // the character fall.
    groundChecked_ = motion.y <= 0;
    return flags;
}

void Rigidbody::OnEnable() {
    if (world_) return;
    if (auto* s = SystemOf(*this)) s->impl_->AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->impl_->RemoveRigidbody(*this);
}

// Only notes the target; Step applies it. A request made while the body is out of the world waits
// until the first step after it joins.
void Rigidbody::MovePosition(Vec3 p) {
    hasMove_ = true;
    moveTarget_ = p;
}

Vec3 Rigidbody::position() const { return gameObject()->position(); }

Vec3 Rigidbody::velocity() const {
    // The library's body has the current speed while there is one. The stored value is used when
    // the component is out of the world and is brought up to date by Teardown.
    if (world_) {
        auto it = world_->impl_->byObject.find(gameObject());
        if (it != world_->impl_->byObject.end() && it->second->rigid) return Mg(it->second->rigid->getLinearVelocity());
    }
    return velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
    // Stored as well, so a speed set before the component is enabled is given to the body when
    // Rebuild creates it.
    velocity_ = v;
    if (world_) {
        auto it = world_->impl_->byObject.find(gameObject());
        if (it != world_->impl_->byObject.end() && it->second->rigid) it->second->rigid->setLinearVelocity(Bt(v));
    }
}

}  // namespace mg
