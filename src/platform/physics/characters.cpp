// Character controllers: the capsule queries collide-and-slide motion asks of the world (sweeps, the ground below,
// pushing out of solids) and the move itself.
#include "platform/physics/character_motion.h"
#include "platform/physics/ray_query.h"

namespace mg {

using namespace physics;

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

class CharacterQueries : public physics::CapsuleQueries {
public:
    using Impl = PhysicsSystem::Impl;
    CharacterQueries(Impl& w, Impl::Entry& e, float skin) : w_(w), e_(e), skin_(skin) {}

    // Candidates from the broadphase boxes the capsule's path overlaps; exact tests for the upright simple shapes,
    // each of a mesh's triangles near the path, and the library's convex cast for the rest (tilted shapes).
    physics::SweepHit Sweep(Vec3 from, Vec3 to) override {
        physics::SweepHit out;
        Vec3 delta = to - from;
        float len = delta.Length();
        if (len < 1e-7f) return out;
        from_ = from;
        dir_ = delta / len;
        best_ = len;
        any_ = false;
        Vec3 reach{e_.radius, e_.radius + e_.halfHeight, e_.radius};
        Vec3 lo{std::min(from.x, to.x), std::min(from.y, to.y), std::min(from.z, to.z)};
        Vec3 hi{std::max(from.x, to.x), std::max(from.y, to.y), std::max(from.z, to.z)};
        const btDbvtVolume box = btDbvtVolume::FromMM(Bt(lo - reach), Bt(hi + reach));
        // The move's candidates when its box holds this sweep's (the leaves this sweep's walk of the broadphase
        // would reach, in the same order); a walk of its own otherwise.
        const bool gathered = gathered_ && gatheredBox_.Contain(box);
        if (!gathered) {
            w_.candidates.clear();
            w_.Overlapping(box.Mins(), box.Maxs(), w_.candidates);
        }
        for (const btCollisionObject* obj : gathered ? w_.moveCandidates : w_.candidates) {
            if (gathered ? !Intersect(LeafVolume(obj), box) : !w_.BlocksCharacter(obj, e_)) continue;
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

    // Walks the broadphase once for a whole move from `start` by `motion`: the objects that could block the
    // capsule anywhere it may sweep (along the motion, up a step and down to the ground), for every sweep of the
    // move to pick from instead of walking the broadphase again. Nothing in the world moves during a move.
    void Gather(Vec3 start, Vec3 motion, const physics::MotionParams& p) {
        // Along the motion, half its length to either side (a slide turns at most that far off its line), and up
        // and down by a step; a sweep that leaves the box (none did in the chase or the levels) walks on its own.
        const float side = 0.5f * motion.Length() + 4 * p.skin + 1e-3f, up = motion.Length() + side + p.stepOffset;
        const Vec3 reach{e_.radius + side, e_.radius + e_.halfHeight + up, e_.radius + side};
        const Vec3 end = start + motion;
        const Vec3 lo{std::min(start.x, end.x), std::min(start.y, end.y), std::min(start.z, end.z)};
        const Vec3 hi{std::max(start.x, end.x), std::max(start.y, end.y), std::max(start.z, end.z)};
        gatheredBox_ = btDbvtVolume::FromMM(Bt(lo - reach), Bt(hi + reach));
        w_.moveCandidates.clear();
        w_.Overlapping(gatheredBox_.Mins(), gatheredBox_.Maxs(), w_.moveCandidates);
        std::erase_if(w_.moveCandidates, [&](const btCollisionObject* obj) { return !w_.BlocksCharacter(obj, e_); });
        gathered_ = true;
    }

    bool Below(Vec3 centre, float reach, Vec3& normal, float& distance) override {
        RayQuery q(centre, {0, -1, 0}, reach);
        q.ignore = e_.body->go;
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
        for (int i = 0; i < 4; ++i) {
            e_.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(pos)));
            Push q(w_, e_);
            w_.world.contactTest(e_.object.get(), q);
            if (q.deepest > -1e-4f) break;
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
                if (o.character || Upright(xf)) {
                    Vec3 h{0, a + o.halfHeight, 0};
                    if (physics::SweepCapsule(from_, dir_, best_, c - h, c + h, r + o.radius, t, n)) Take(t, n);
                    return;
                }
                break;
            case Impl::Geom::Box:
                if (Upright(xf)) {
                    const btMatrix3x3& basis = xf.getBasis();
                    Vec3 lo = Mg(xf.invXform(Bt(from_))), ld = Mg(basis.transpose() * Bt(dir_));
                    Vec3 half{o.half.x, o.half.y + a, o.half.z};
                    if (physics::SweepRoundedBox(lo, ld, best_, half, r, t, n)) Take(t, Mg(basis * Bt(n)));
                    return;
                }
                break;
            case Impl::Geom::Mesh:
                if (o.triangleGrid) {
                    SweepMesh(o, xf);
                    return;
                }
                break;
            case Impl::Geom::None: return;
        }
        Cast cast(Bt(dir_));
        btTransform start(btQuaternion::getIdentity(), Bt(from_));
        btTransform end(btQuaternion::getIdentity(), Bt(from_ + dir_ * best_));
        btCollisionWorld::objectQuerySingle(static_cast<const btConvexShape*>(e_.shape.get()), start, end,
                                            const_cast<btCollisionObject*>(obj), o.shape.get(), xf, cast, 0);
        if (cast.any) Take(cast.m_closestHitFraction * best_, Mg(cast.normal));
    }

    // The exact sweep against each of the mesh's triangles near the path, in the mesh's own frame.
    void SweepMesh(const Impl::Entry& o, const btTransform& xf) {
        const btMatrix3x3& basis = xf.getBasis();
        const btMatrix3x3 toLocal = basis.transpose();
        const Vec3 from = Mg(xf.invXform(Bt(from_))), dir = Mg(toLocal * Bt(dir_));
        const Vec3 axis = Mg(toLocal * btVector3(0, e_.halfHeight, 0));
        const float r = e_.radius;
        const Vec3 to = from + dir * best_;
        const Vec3 reach{std::fabs(axis.x) + r, std::fabs(axis.y) + r, std::fabs(axis.z) + r};
        const Vec3 lo = Vec3{std::min(from.x, to.x), std::min(from.y, to.y), std::min(from.z, to.z)} - reach;
        const Vec3 hi = Vec3{std::max(from.x, to.x), std::max(from.y, to.y), std::max(from.z, to.z)} + reach;
        const btScalar* v = o.meshVertices.data();
        auto vertex = [&](int i) { return Vec3{v[3 * i], v[3 * i + 1], v[3 * i + 2]}; };
        // Faces first: the triangle under the capsule usually decides the sweep alone and cuts it short for the
        // others, which then rarely need the full test of their edges.
        undecided_.clear();
        auto face = [&](std::uint32_t tri) {
            const physics::RayGrid::Box& box = o.triangleGrid->box(tri);
            if (box.hi.x < lo.x || box.lo.x > hi.x || box.hi.y < lo.y || box.lo.y > hi.y || box.hi.z < lo.z ||
                box.lo.z > hi.z)
                return;
            const int* idx = &o.meshIndices[3 * tri];
            float t;
            Vec3 n;
            switch (physics::SweepCapsuleTrianglePlane(from, dir, best_, axis, r, vertex(idx[0]), vertex(idx[1]),
                                                       vertex(idx[2]), o.meshNormals[tri], t, n)) {
                case physics::SweepOutcome::Hit: Take(t, Mg(basis * Bt(n))); break;
                case physics::SweepOutcome::Undecided: undecided_.push_back(tri); break;
                case physics::SweepOutcome::Miss: break;
            }
        };
        for (std::uint32_t tri : o.triangleGrid->large()) face(tri);
        o.triangleGrid->Query(lo, hi, face);
        for (std::uint32_t tri : undecided_) {
            const int* idx = &o.meshIndices[3 * tri];
            float t;
            Vec3 n;
            if (physics::SweepCapsuleTriangle(from, dir, best_, axis, r, vertex(idx[0]), vertex(idx[1]),
                                              vertex(idx[2]), o.meshNormals[tri], t, n))
                Take(t, Mg(basis * Bt(n)));
        }
    }

    // The library's convex cast against one shape, keeping only contacts the motion runs into.
    struct Cast : btCollisionWorld::ConvexResultCallback {
        btVector3 dir;
        btVector3 normal{0, 1, 0};
        bool any = false;
        explicit Cast(btVector3 d) : dir(d) {}
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            btVector3 n = r.m_hitNormalLocal;
            if (!normalInWorldSpace) n = r.m_hitCollisionObject->getWorldTransform().getBasis() * n;
            if (n.length2() < btScalar(1e-12)) return m_closestHitFraction;
            n.normalize();
            if (n.dot(dir) >= btScalar(-1e-4)) return m_closestHitFraction;  // moving away from it or along it
            if (r.m_hitFraction < m_closestHitFraction) {
                m_closestHitFraction = r.m_hitFraction;
                normal = n;
                any = true;
            }
            return m_closestHitFraction;
        }
    };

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

    // The box an object's walk of the broadphase is tested by: its leaf's, which holds its box and the margin the
    // broadphase adds to moving ones.
    static const btDbvtVolume& LeafVolume(const btCollisionObject* obj) {
        return static_cast<const btDbvtProxy*>(obj->getBroadphaseHandle())->leaf->volume;
    }

    std::vector<std::uint32_t> undecided_;  // triangles their planes leave open, for the full test
    btDbvtVolume gatheredBox_;
    bool gathered_ = false;
    Impl& w_;
    Impl::Entry& e_;
    float skin_;
    Vec3 from_, dir_, normal_;
    float best_ = 0;
    bool any_ = false;
};

}  // namespace

int PhysicsSystem::Impl::MoveCharacter(CharacterController& cc, Vec3 motion) {
    Entry* e = Find(cc);
    if (!e || e->sensing) return CollisionNone;
    RebuildPending();
    Body& b = *e->body;
    if (!(LossyScale(b.go) == b.scale) || Changed(*e) || (b.keptOut && Unsound(b).empty())) {
        Rebuild(b);
        cc.recover_ = true;
    }
    if (!e->object) return CollisionNone;
    Vec3 pos = b.go->position();
    Quat rot = b.go->rotation();
    if (!(pos == b.pos) || !(rot == b.rot)) Teleport(b, pos, rot);
    if (!e->object) return CollisionNone;  // moved out of all reason
    const Vec3 offset = rot * Mg(e->local.getOrigin());
    physics::MotionParams p;
    p.skin = std::max(cc.skinWidth, 1e-4f);
    p.stepOffset = std::max(0.0f, cc.stepOffset * b.scale.y);
    p.radius = e->radius;
    p.halfSegment = e->halfHeight;
    p.minGroundY = std::max(0.01f, std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * 0.017453292f));
    CharacterQueries q(*this, *e, p.skin);
    Vec3 start = pos + offset;
    if (cc.recover_) {
        start = q.Depenetrate(start);
        cc.recover_ = false;
    }
    q.Gather(start, motion, p);
    physics::MotionResult r = physics::MoveCapsule(q, start, motion, p, cc.grounded_);
    cc.grounded_ = r.grounded;
    cc.flags_ = r.flags;
    if (!Sound(r.position - offset)) {
        KeepOut(b, "position " + Num(r.position - offset) + " after a move");
        return r.flags;
    }
    b.go->SetPosition(r.position - offset);
    b.pos = b.go->position();
    b.rot = b.go->rotation();
    PlaceOwnObjects(b, false);
    return r.flags;
}

}  // namespace mg
