// Building the library objects of an object's colliders and body from its components, placing them, and adding
// and removing components.
#include "platform/physics/contact_math.h"
#include "platform/physics/world_internal.h"

namespace mg {

using namespace physics;

// Colliders and rigidbodies belong to their objects and can outlive this world, so their world_
// pointers are cleared. Teardown then takes the library objects out while the library world still
// exists.
PhysicsSystem::Impl::~Impl() {
    for (auto& [id, e] : entries) e->collider->world_ = nullptr;
    for (auto& [order, b] : bodies) {
        if (b->rb) b->rb->world_ = nullptr;
        Teardown(*b);
    }
}

// Finds the object's Body or makes an empty one. Bodies are held by pointer, so raw pointers to
// them stay good as the containers grow.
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

// Frees the Body. The two queues hold raw pointers, so it must leave them first; b is dangling on
// return.
void PhysicsSystem::Impl::DropBody(Body* b) {
    Teardown(*b);
    if (b->rayQueued) std::erase(movingRays.queued, b);
    if (b->pending) std::erase(pendingBodies, b);
    byObject.erase(b->go);
    bodies.erase(b->order);
    listsDirty = true;
}

// Takes the body's library objects out of the world and frees them, but keeps the entries for the
// next BuildShape. Calling it twice is allowed. The order matters: an object leaves the world
// before it is freed, and the compound, which points at the entries' shapes, goes before them.
void PhysicsSystem::Impl::Teardown(Body& b) {
    staticRays.dirty = movingRays.dirty = true;
    if (b.rigid) {
        // The velocity would be lost with the rigid body; Rebuild gives the stored one to the
        // next.
        if (b.rb) b.rb->velocity_ = Mg(b.rigid->getLinearVelocity());
        world.removeRigidBody(b.rigid.get());
        b.rigid.reset();
    }
    b.compound.reset();
    b.empty.reset();
    b.children.clear();
    for (Entry* e : b.entries) {
        if (e->object) {
            world.removeCollisionObject(e->object.get());
            e->object.reset();
        }
        e->inCompound = false;
        // Bullet's mesh shape reads the array through a pointer, so the shape goes first.
        e->shape.reset();
        e->meshArray.reset();
        e->triangleGrid.reset();
    }
}

// Records the collider values a shape is built from, for Changed to compare later: a is a box
// size, b a radius and c a height. A mesh is represented by its mesh value and the lengths of its
// two lists, not by their contents.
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
            // follow the same rule.
            s.trigger = false;
            break;
        }
    }
    return s;
}

// Tells whether the shape no longer matches its collider. It must look at the same fields as
// Snapshot: one recorded there but not compared here would change unnoticed. The compare is exact,
// and the object's scale is not part of it.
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

// Builds the collision shape with the world scale s worked into its sizes. The shape must be empty
// on entry, as Teardown leaves it: a mesh that is broken or has no triangles sets none, and
// Rebuild takes a null shape as nothing to place.
void PhysicsSystem::Impl::BuildShape(Entry& e, Vec3 s) {
    Collider& c = *e.collider;
    ++shapesBuilt;
    e.built = Snapshot(c);
    e.character = c.shape() == Collider::Shape::Character;
    e.trigger = c.isTrigger && !e.character;
    e.geom = Geom::None;
    e.local = btTransform(btQuaternion::getIdentity(), Bt(Scale(c.center, s)));
    auto makeBox = [&](Vec3 h) {
        h = {std::max(h.x, 1e-3f), std::max(h.y, 1e-3f), std::max(h.z, 1e-3f)};
        auto box = std::make_unique<btBoxShape>(Bt(h));
        // The margin shrinks with thin boxes so that it cannot fill them: a smallest half extent
        // of 0.1 gives 0.02, and from 0.2 up it stays at 0.04.
        box->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
        e.shape = std::move(box);
        e.geom = Geom::Box;
        e.half = h;
    };
    auto makeCapsule = [&](float radius, float height) {
        float r = std::max(radius * std::max(s.x, s.z), 1e-3f);
        // The collider's height counts the two caps, the library's does not. Radius 0.5 and height
        // 2 at scale 1 give hh 0.5 and a library height of 1. A height below the diameter gives hh
        // 0, a sphere.
        float hh = std::max(0.0f, height * s.y * 0.5f - r);
        e.shape = std::make_unique<btCapsuleShape>(r, 2 * hh);
        e.geom = Geom::Capsule;
        e.radius = r;
        e.halfHeight = hh;
    };
    switch (c.shape()) {
        case Collider::Shape::Box: makeBox(Scale(static_cast<BoxCollider&>(c).size, s) * 0.5f); break;
        case Collider::Shape::Sphere: {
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
                makeBox({w * s.x * 0.5f, kPlaneThickness * 0.5f, d * s.z * 0.5f});
                // Lowered by half its thickness, so that the top face lies where the plane is.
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
            if (e.meshIndices.empty()) break;
            // Bullet does not copy these lists but reads them through the pointers given below, so
            // they live in the entry and must not change while the shape exists.
            e.meshVertices.clear();
            for (Vec3 v : verts) {
                Vec3 p = Scale(v, s);
                e.meshVertices.insert(e.meshVertices.end(), {p.x, p.y, p.z});
            }
            e.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(e.meshIndices.size() / 3), e.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(verts.size()), e.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
            e.shape = std::make_unique<btBvhTriangleMeshShape>(e.meshArray.get(), true, true);
            e.geom = Geom::Mesh;
            {
                std::vector<physics::RayGrid::Box> boxes;
                boxes.reserve(e.meshIndices.size() / 3);
                e.meshNormals.clear();
                // Boxes and normals share one numbering, that of the triangles: index 6 starts
                // triangle 2, which gets box 2 and normal 2.
                for (std::size_t i = 0; i + 2 < e.meshIndices.size(); i += 3) {
                    Vec3 p0 = Scale(verts[e.meshIndices[i]], s), p1 = Scale(verts[e.meshIndices[i + 1]], s),
                         p2 = Scale(verts[e.meshIndices[i + 2]], s);
                    Vec3 lo{std::min({p0.x, p1.x, p2.x}), std::min({p0.y, p1.y, p2.y}), std::min({p0.z, p1.z, p2.z})};
                    Vec3 hi{std::max({p0.x, p1.x, p2.x}), std::max({p0.y, p1.y, p2.y}), std::max({p0.z, p1.z, p2.z})};
                    boxes.push_back({lo, hi});
                    e.meshNormals.push_back(physics::TriangleNormal(p0, p1, p2));
                }
                e.triangleGrid = std::make_unique<physics::RayGrid>();
                e.triangleGrid->Build(boxes);
            }
            break;
        }
    }
    // In a compound the object's own pointer leads to the Body, so the shape's pointer is what
    // tells its colliders apart.
    if (e.shape) e.shape->setUserPointer(&e);
}

// Puts one collider into the world as an object of its own. kOwnerEntry marks the user pointer as
// an Entry, where Rebuild's kOwnerBody marks a Body, so the index must be checked before the
// pointer is cast.
void PhysicsSystem::Impl::MakeOwnObject(Body& b, Entry& e) {
    if (e.character) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e.shape.get(), btVector3(0, 0, 0));
        info.m_startWorldTransform = EntryTransform(b, e);
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setUserPointer(&e);
        body->setUserIndex(kOwnerEntry);
        // By default Bullet pairs two objects only if each one's mask takes in the other's group,
        // so a mask of 0 means no pairs at all.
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
    obj->forceActivationState(ISLAND_SLEEPING);
    if (e.trigger) {
        obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(obj.get(), kTriggerGroup, 0);
    } else {
        obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(obj.get(), kStaticGroup, kDynamicGroup);
    }
    e.object = std::move(obj);
    ++insertsSinceOptimise;
}

// The pending flag keeps the body in the list once, however many changes come before
// RebuildMarked, and tells DropBody to take it out again.
void PhysicsSystem::Impl::MarkForRebuild(Body& b) {
    if (b.pending) return;
    b.pending = true;
    pendingBodies.push_back(&b);
}

void PhysicsSystem::Impl::RebuildMarked() {
    // By index: a rebuild marks nothing, but keep to the order they were marked in.
    for (std::size_t i = 0; i < pendingBodies.size(); ++i) {
        Body& b = *pendingBodies[i];
        b.pending = false;
        Rebuild(b);
    }
    pendingBodies.clear();
}

namespace {


// The first unsound value of a collider, scaled as the library would get it, or "".
std::string UnsoundCollider(const Collider& c, Vec3 scale) {
    const std::string type = c.type().name;
    // Both the plain value and the scaled one must pass, since a usable value can stop being one
    // once multiplied.
    if (!Sound(c.center) || !Sound(Scale(c.center, scale))) return type + " center " + Num(c.center);
    const float most = std::max({scale.x, scale.y, scale.z});
    auto length = [&](const char* field, float v) -> std::string {
        return Sound(v) && Sound(v * most) ? "" : type + " " + field + " " + Num(v);
    };
    switch (c.shape()) {
        case Collider::Shape::Box: {
            const Vec3 size = static_cast<const BoxCollider&>(c).size;
            return Sound(size) && Sound(Scale(size, scale)) ? "" : type + " size " + Num(size);
        }
        case Collider::Shape::Sphere: return length("radius", static_cast<const SphereCollider&>(c).radius);
        case Collider::Shape::Capsule: {
            auto& k = static_cast<const CapsuleCollider&>(c);
            std::string r = length("radius", k.radius);
            return r.empty() ? length("height", k.height) : r;
        }
        case Collider::Shape::Character: {
            auto& k = static_cast<const CharacterController&>(c);
            for (auto [field, v] : {std::pair<const char*, float>{"radius", k.radius}, {"height", k.height},
                                    {"stepOffset", k.stepOffset}, {"skinWidth", k.skinWidth},
                                    {"slopeLimit", k.slopeLimit}}) {
                std::string r = length(field, v);
                if (!r.empty()) return r;
            }
            return "";
        }
        case Collider::Shape::Mesh: {
            auto& m = static_cast<const MeshCollider&>(c);
            float w = 0, d = 0;
            if (m.PlaneSize(w, d)) {
                if (!Sound(w * scale.x) || !Sound(d * scale.z)) return type + " plane " + Num(w) + "x" + Num(d);
                return "";
            }
            for (std::size_t i = 0; i < m.vertices.size(); ++i)
                if (!Sound(m.vertices[i]) || !Sound(Scale(m.vertices[i], scale)))
                    return type + " vertices[" + std::to_string(i) + "] " + Num(m.vertices[i]);
            return "";
        }
    }
    return "";
}

}  // namespace

// Describes the first value that must not reach the library, or gives an empty string when the
// body can be built. Scale is checked before the colliders because their sizes are multiplied by
// it.
std::string PhysicsSystem::Impl::Unsound(const Body& b) {
    const GameObject* go = b.go;
    if (!Sound(go->position())) return "position " + Num(go->position());
    if (!Sound(go->rotation())) return "rotation " + Num(go->rotation());
    const Vec3 scale = LossyScale(go);
    if (!Sound(scale)) return "scale " + Num(scale);
    for (const Entry* e : b.entries) {
        std::string why = UnsoundCollider(*e->collider, scale);
        if (!why.empty()) return why;
    }
    if (b.rb) {
        if (!Sound(b.rb->mass)) return "Rigidbody mass " + Num(b.rb->mass);
        if (!Sound(b.rb->velocity_)) return "Rigidbody velocity " + Num(b.rb->velocity_);
    }
    return "";
}

void PhysicsSystem::Impl::Report(const GameObject* go, const std::string& what) const {
    if (auto* eng = go->engine()) eng->device.Log(LogLevel::Error, "physics: \"" + go->name + "\": " + what);
}

// Out of the library until its values are sound again (each step looks), with one error when it leaves.
void PhysicsSystem::Impl::KeepOut(Body& b, const std::string& why) {
    Teardown(b);
    listsDirty = true;
    // Logged on the way out only; keptOut stays set until a Rebuild finds the values sound, after
    // which a new failure is logged again.
    if (!b.keptOut) Report(b.go, why + " is not a usable value; it stays out of the physics world until it is");
    b.keptOut = true;
}

// Makes the body's library objects anew from its components. With a Rigidbody, the solid box,
// sphere and capsule colliders join into one rigid body; other shapes, and those on an object
// without a Rigidbody, get objects of their own. Values are checked first, so an unsound one takes
// the body out instead.
void PhysicsSystem::Impl::Rebuild(Body& b) {
    if (std::string why = Unsound(b); !why.empty()) {
        KeepOut(b, why);
        return;
    }
    b.keptOut = false;
    Teardown(b);
    listsDirty = true;
    b.pos = b.go->position();
    b.rot = b.go->rotation();
    b.scale = LossyScale(b.go);
    for (Entry* e : b.entries) BuildShape(*e, b.scale);
    b.moving = Moving(b);
    if (b.rb) {
        Rigidbody& rb = *b.rb;
        b.compound = std::make_unique<btCompoundShape>(false);
        for (Entry* e : b.entries) {
            // Triggers must not push, characters are bodies of their own, and Bullet's triangle
            // mesh shape is not for bodies moved by forces. A mesh that is a plane was built as a
            // box and does join.
            if (e->shape && !e->trigger && !e->character && e->geom != Geom::Mesh) {
                b.compound->addChildShape(e->local, e->shape.get());
                b.children.push_back(e);
                // Stays set when the compound is dropped below in favour of a single shape, so the
                // last loop does not give that collider a second object.
                e->inCompound = true;
            }
        }
        btCollisionShape* shape = b.compound.get();
        if (b.children.empty()) {
            b.empty = std::make_unique<btEmptyShape>();
            shape = b.empty.get();
        } else if (b.children.size() == 1 && b.children[0]->local.getOrigin().isZero()) {
            shape = b.children[0]->shape.get();  // one centred collider: its shape serves without a compound
            b.compound.reset();
        }
        const bool kinematic = rb.isKinematic;
        // Bullet takes mass 0 as not moved by forces, which suits a kinematic body; a dynamic one
        // with mass 0 gets 0.001 so that it still moves.
        const float mass = kinematic ? 0.0f : std::max(rb.mass, 1e-3f);
        btVector3 inertia(0, 0, 0);
        if (!kinematic) {
            // An empty shape cannot work out an inertia, so one is given: mass 2 gives 2 on each
            // axis.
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
        b.rigid->setActivationState(DISABLE_DEACTIVATION);
        // Must be set before addRigidBody, which would otherwise give the body the world's
        // gravity.
        b.rigid->setFlags(b.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        int mask = b.children.empty() ? 0
                   : kinematic        ? kDynamicGroup
                                      : (kStaticGroup | kDynamicGroup | kCharacterGroup);
        world.addRigidBody(b.rigid.get(), kDynamicGroup, mask);
        if (!kinematic) b.rigid->setLinearVelocity(Bt(rb.velocity_));
        // The component's own mass, not the one raised to 0.001, so it equals the component's
        // value until that is changed.
        b.builtMass = rb.mass;
        b.builtKinematic = kinematic;
    }
    for (Entry* e : b.entries)
        if (e->shape && !e->inCompound) MakeOwnObject(b, *e);
}

// Moves the objects of colliders outside the rigid body to the body's present place. Their bounds
// are updated at once, so that the broadphase has them there before the next step.
void PhysicsSystem::Impl::PlaceOwnObjects(Body& b, bool teleport) {
    Moved(b);
    for (Entry* e : b.entries) {
        if (!e->object) continue;
        btTransform t = EntryTransform(b, *e);
        e->object->setWorldTransform(t);
        // Bullet works out a kinematic body's speed from the difference between these two
        // transforms; making them equal keeps a jump from counting as fast motion.
        if (teleport) e->object->setInterpolationWorldTransform(t);
        world.updateSingleAabb(e->object.get());
    }
}

// Moves the body at once, without a rebuild; an unsound place takes it out of the world instead. A
// body with no library objects passes the null checks and just has its fields updated.
void PhysicsSystem::Impl::Teleport(Body& b, Vec3 pos, Quat rot) {
    if (!Sound(pos) || !Sound(rot)) {
        KeepOut(b, Sound(pos) ? "rotation " + Num(rot) : "position " + Num(pos));
        return;
    }
    // Compared before pos is overwritten. Only a change of place sets recover_ on the characters
    // below; turning on the spot does not.
    const bool moved = !(pos == b.pos);
    if (!b.moving) {  // from now on with the moving things, so that moving it again leaves the static grid alone
        b.movedByCode = b.moving = true;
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

// A mesh whose lists do not make triangles is reported when it joins (it is built later, with its object).
void PhysicsSystem::Impl::WarnBrokenMesh(Entry& e) {
    if (e.collider->shape() != Collider::Shape::Mesh || e.warned) return;
    auto& m = static_cast<const MeshCollider&>(*e.collider);
    std::vector<Vec3> verts;
    std::vector<int> tris;
    std::string error;
    if (m.LocalTriangles(verts, tris, &error)) return;
    if (auto* eng = m.gameObject()->engine())
        eng->device.Log(LogLevel::Warning, "MeshCollider on \"" + m.gameObject()->name + "\": " + error);
    e.warned = true;
}

// Registers the collider but builds nothing yet: the shape comes with RebuildMarked, so several
// colliders added to one object before it cost one build. A collider that already has a world is
// left alone.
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
    MarkForRebuild(b);
    WarnBrokenMesh(*raw);
}

// Removes one collider. The whole body is torn down because the shape may sit in the shared
// compound, and what remains is queued for a rebuild. The Entry is freed halfway, so id and
// leaving are copied up front. TellLeft comes last, when the lists no longer hold the collider.
void PhysicsSystem::Impl::RemoveEntry(Entry* e) {
    const std::uint64_t id = e->id;
    Collider* leaving = e->collider;
    const std::vector<Pair> ended = EndOverlapsOf(id);

    Body* b = e->body;
    Teardown(*b);
    std::erase(b->entries, e);
    byCollider.erase(leaving);
    leaving->world_ = nullptr;
    entries.erase(id);
    listsDirty = true;
    if (b->entries.empty() && !b->rb) DropBody(b);
    else MarkForRebuild(*b);

    TellLeft(ended, *leaving, id);
}

// Bullet takes group and mask when a body is added, hence the removal and re-adding. With no
// object built yet the flag is enough, as MakeOwnObject reads it. The cast holds because a
// character's object is made as a btRigidBody.
void PhysicsSystem::Impl::SetSensing(CharacterController& cc, bool on) {
    Entry* e = Find(cc);
    if (!e || e->sensing == on) return;
    e->sensing = on;
    movingRays.dirty = true;
    if (auto* body = static_cast<btRigidBody*>(e->object.get())) {
        world.removeRigidBody(body);
        world.addRigidBody(body, on ? kSensorGroup : kCharacterGroup, on ? 0 : kDynamicGroup);
    }
}

void PhysicsSystem::Impl::AddRigidbody(Rigidbody& rb) {
    if (rb.world_) return;
    Body& b = BodyFor(rb.gameObject());
    // The second one's world_ stays null, which leaves the first in charge.
    if (b.rb && b.rb != &rb) {
        if (auto* eng = rb.gameObject()->engine())
            eng->device.Log(LogLevel::Warning,
                            "\"" + rb.gameObject()->name + "\" has a second Rigidbody; it is ignored");
        if (b.entries.empty() && !b.rb) DropBody(&b);
        return;
    }
    b.rb = &rb;
    rb.world_ = &owner;
    MarkForRebuild(b);
}

void PhysicsSystem::Impl::RemoveRigidbody(Rigidbody& rb) {
    rb.world_ = nullptr;
    auto it = byObject.find(rb.gameObject());
    // A Rigidbody that was ignored as a second one must not take down the body of the first.
    if (it == byObject.end() || it->second->rb != &rb) return;
    Body* b = it->second;
    // Done while rb is still set, so that Teardown can store the velocity in it.
    Teardown(*b);
    b->rb = nullptr;
    if (b->entries.empty()) DropBody(b);
    else MarkForRebuild(*b);
}

// Removes what the object has here. RemoveEntry can free the Body, so it is looked up afresh on
// each pass. With two colliders, the first pass removes one, the second removes the other and
// frees the Body, and the third finds nothing and returns.
void PhysicsSystem::Impl::RemoveObject(GameObject& go) {
    for (;;) {
        auto it = byObject.find(&go);
        if (it == byObject.end()) return;
        Body* b = it->second;
        // Cleared before the colliders go, or removing the last one would queue the body for a
        // rebuild instead of freeing it.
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

}  // namespace mg
