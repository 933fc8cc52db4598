// The physics system's engine hooks, the static queries of Physics, and the components' calls into the world.
#include "platform/physics/world_internal.h"

namespace mg {

using namespace physics;

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>(*this)) {}
// Defaulted where Impl is a complete type, since unique_ptr needs the whole type to delete it.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::FixedStep(Engine&, float dt) { impl_->Step(dt); }
void PhysicsSystem::ObjectDeactivated(GameObject& go) { impl_->RemoveObject(go); }
void PhysicsSystem::SyncTransforms() { impl_->Sync(); }
std::size_t PhysicsSystem::colliderCount() const { return impl_->entries.size(); }
std::size_t PhysicsSystem::overlapCount() const { return impl_->pairs.size(); }
std::size_t PhysicsSystem::shapesBuilt() const { return impl_->shapesBuilt; }

bool PhysicsSystem::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) {
    return impl_->Raycast(origin, direction, hit, maxDistance);
}

// Null when no engine is current; the static queries then report no hit, and SyncTransforms does
// nothing.
PhysicsSystem* Physics::system() {
    auto* e = Engine::CurrentOrNull();
    return e ? e->system<PhysicsSystem>() : nullptr;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) {
    auto* s = system();
    return s && s->Raycast(origin, direction, hit, maxDistance);
}

bool PhysicsSystem::CastSolid(Vec3 origin, Vec3 direction, float maxDistance, SolidHit& hit) {
    RaycastHit h;
    // A miss returns before any field is written, so the caller's hit keeps its old contents.
    if (!Raycast(origin, direction, h, maxDistance)) return false;
    hit.object = h.gameObject;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.moves = (h.collider && h.collider->attachedRigidbody()) ||
                (h.gameObject && h.gameObject->GetComponent<CharacterController>());
    return true;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance);
}

void Physics::SyncTransforms() {
    if (auto* s = system()) s->SyncTransforms();
}

namespace {
// Goes through the object's own engine, not the current one as Physics::system does; null while
// the object or its engine is absent.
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

// Needed besides OnDisable, because a controller that was switched off stays in the world as a
// sensing entry.
void Collider::OnDestroy() {
    if (world_) world_->impl_->RemoveCollider(*this);
}

void CharacterController::OnEnable() {
    // Still in the world from being switched off: make it block again instead of adding it twice.
    // Setting recover_ makes the next MoveCharacter push the capsule out of solids before it
    // sweeps.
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
    // On a live, active object only the component was switched off, so its entry stays but senses:
    // BlocksCharacter skips it and MoveCharacter refuses to move it.
    if (go->activeInHierarchy() && !go->destroyed()) world_->impl_->SetSensing(*this, true);  // switched off
    else world_->impl_->RemoveCollider(*this);
}

int CharacterController::Move(Vec3 motion) {
    if (!world_ || !isActiveAndEnabled()) return CollisionNone;
    // Refused before MoveCharacter, so grounded_ and flags_ keep the values of the last move.
    if (!Sound(motion)) {
        world_->impl_->Report(gameObject(),
                              "CharacterController.Move " + Num(motion) + " is not a usable motion; ignored");
        return CollisionNone;
    }
    int flags = world_->impl_->MoveCharacter(*this, motion);
    // MoveCapsule skips its downward pass on a rising move: with motion.y = 0.1, grounded_ ends
    // false without any search for ground. At 0 or below, SlideDown has probed for it.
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

// Only records the target; the object has not moved on return, and a later call replaces an
// earlier target.
void Rigidbody::MovePosition(Vec3 p) {
    if (!Sound(p)) {
        if (world_)
            world_->impl_->Report(gameObject(),
                                  "Rigidbody.MovePosition " + Num(p) + " is not a usable position; ignored");
        return;
    }
    hasMove_ = true;
    moveTarget_ = p;
}

Vec3 Rigidbody::position() const { return gameObject()->position(); }

Vec3 Rigidbody::velocity() const {
    if (world_) {
        // Pending rebuilds come first, so that the lookup sees the current body. Without a rigid
        // body there, the stored velocity_ answers.
        world_->impl_->RebuildPending();
        auto it = world_->impl_->byObject.find(gameObject());
        if (it != world_->impl_->byObject.end() && it->second->rigid) return Mg(it->second->rigid->getLinearVelocity());
    }
    return velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (!Sound(v)) {
        if (world_)
            world_->impl_->Report(gameObject(),
                                  "Rigidbody.SetVelocity " + Num(v) + " is not a usable velocity; ignored");
        return;
    }
    // Stored even outside the world, where velocity() falls back on it; a live body must be set
    // too, as velocity() prefers its value.
    velocity_ = v;
    if (world_) {
        world_->impl_->RebuildPending();
        auto it = world_->impl_->byObject.find(gameObject());
        if (it != world_->impl_->byObject.end() && it->second->rigid) it->second->rigid->setLinearVelocity(Bt(v));
    }
}

}  // namespace mg
