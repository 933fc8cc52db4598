// The physics step: picking up objects moved by code, characters falling, the simulation with frozen bodies held
// still, and the simulated poses written back to the objects.
#include "platform/physics/world_internal.h"

namespace mg {

using namespace physics;

void PhysicsSystem::Impl::Sync() {
    RebuildPending();
    KeepTreeBalanced();
    RefreshLists();
    for (Body* bp : bodyList) {
        Body& b = *bp;
        if (b.keptOut) {  // back in once its values are sound
            if (Unsound(b).empty()) {
                Rebuild(b);
                for (Entry* e : b.entries)
                    if (e->character) static_cast<CharacterController*>(e->collider)->recover_ = true;
            }
            continue;
        }
        Vec3 pos = b.go->position();
        Quat rot = b.go->rotation();
        bool rebuild = !(LossyScale(b.go) == b.scale);
        for (std::size_t i = 0; i < b.entries.size() && !rebuild; ++i) rebuild = Changed(*b.entries[i]);
        if (b.rb && (b.rb->isKinematic != b.builtKinematic || b.rb->mass != b.builtMass)) rebuild = true;
        if (rebuild) {
            Rebuild(b);
            for (Entry* e : b.entries)
                if (e->character) static_cast<CharacterController*>(e->collider)->recover_ = true;
        } else if (!(pos == b.pos) || !(rot == b.rot)) {
            Teleport(b, pos, rot);
        }
    }
}

void PhysicsSystem::Impl::CharactersFall(float dt) {
    const float g = -owner.gravity.y;
    if (g <= 0) return;
    RefreshLists();
    for (Entry* e : characterList) {
        if (e->sensing) continue;
        auto& cc = static_cast<CharacterController&>(*e->collider);
        const bool checked = cc.groundChecked_;
        cc.groundChecked_ = false;
        if (!cc.useGravity || !cc.isActiveAndEnabled()) continue;
        if (checked && cc.grounded_) {  // a move since the last step already found the ground under it
            cc.fallSpeed_ = 0;
            continue;
        }
        float v = cc.fallSpeed_ + g * dt;
        MoveCharacter(cc, {0, -v * dt, 0});
        cc.fallSpeed_ = cc.grounded_ ? 0 : v;
    }
}

void PhysicsSystem::Impl::Step(float dt) {
    Sync();
    movingRays.builtThisStep = false;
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
            b.rigid->setGravity(rb.useGravity ? Bt(owner.gravity) : zero);
            b.rigid->setLinearFactor(freeze ? zero : one);
            b.rigid->setAngularFactor(freeze ? zero : one);
        }
        if (rb.hasMove_) {
            rb.hasMove_ = false;
            btTransform t = b.rigid->getWorldTransform();
            t.setOrigin(Bt(rb.moveTarget_));
            b.rigid->setWorldTransform(t);
            if (!rb.isKinematic) b.rigid->setInterpolationWorldTransform(t);
            world.updateSingleAabb(b.rigid.get());
            b.moved = true;
        }
        b.frozenNow = freeze;
        if (freeze) {
            // Asleep for the step: other bodies still bump off it, but pairs of frozen bodies cost nothing.
            b.rigid->setLinearVelocity(zero);
            b.rigid->setAngularVelocity(zero);
            b.rigid->forceActivationState(ISLAND_SLEEPING);
            frozen.emplace_back(&b, b.rigid->getWorldTransform());
        }
    }
    CharactersFall(dt);
    world.stepSimulation(dt, 0);
    for (auto& [b, t] : frozen) {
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
        if ((b.rb->isKinematic || freeze) && !b.moved) continue;
        const btTransform& t = b.rigid->getWorldTransform();
        if (!Sound(Mg(t.getOrigin()))) {  // flung out of all reason
            KeepOut(b, "position " + Num(Mg(t.getOrigin())) + " after a step");
            continue;
        }
        b.go->SetPosition(Mg(t.getOrigin()));
        if (!freeze) b.go->SetRotation(Mg(t.getRotation()));
        b.pos = b.go->position();
        b.rot = b.go->rotation();
        PlaceOwnObjects(b, false);
    }
    UpdateTriggers();
}

}  // namespace mg
