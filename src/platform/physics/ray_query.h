// Inside the physics module only: the closest-hit query that ray casts and the characters' ground probe share.
#pragma once

#include "platform/physics/contact_math.h"
#include "platform/physics/world_internal.h"

namespace mg::physics {

namespace {


// The closest solid along a ray, walking the broadphase trees nearest box first and skipping every box that
// starts beyond the closest hit so far.
struct RayQuery {
    using Entry = PhysicsSystem::Impl::Entry;
    using Body = PhysicsSystem::Impl::Body;
    using Geom = PhysicsSystem::Impl::Geom;

    Vec3 o, d, inv;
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
        inv = InverseDirection(dir);
    }

    // Where the ray enters a tree box (0 when it starts inside), or false when it misses it within `best`.
    bool Enters(const btDbvtVolume& v, float& t) const {
        float t1 = best;
        t = 0;
        return ClipRayToBox(o, inv, Mg(v.Mins()), Mg(v.Maxs()), t, t1);
    }

    // The broadphase's leaves: their collision objects.
    void Walk(const btDbvtNode* root, std::vector<std::pair<const btDbvtNode*, float>>& stack) {
        Walk(root, stack, [this](const btDbvtNode* n) { Process(static_cast<const btBroadphaseProxy*>(n->data)); });
    }

    // Any tree: `leaf` for every leaf the ray reaches within `best`, nearest box first.
    template <class Leaf>
    void Walk(const btDbvtNode* root, std::vector<std::pair<const btDbvtNode*, float>>& stack, Leaf&& leaf) {
        float t;
        if (!root || !Enters(root->volume, t)) return;
        stack.clear();
        stack.emplace_back(root, t);
        while (!stack.empty()) {
            auto [n, entry] = stack.back();
            stack.pop_back();
            if (entry > best) continue;  // a closer hit came in since it was pushed
            if (n->isleaf()) {
                leaf(n);
                continue;
            }
            float t0, t1;
            bool h0 = Enters(n->childs[0]->volume, t0), h1 = Enters(n->childs[1]->volume, t1);
            if (h0 && h1) {  // the nearer one on top
                bool firstNearer = t0 <= t1;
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
            for (const Entry* e : b->children) Test(*e, obj->getWorldTransform() * e->local);
        }
    }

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
                if (deferred < kMaxDeferred) meshes[deferred++] = {&e, xf};
                else TestMesh(e, xf);
                break;
            case Geom::None: break;
        }
    }

    // The ray within `best` touches the box (cheap test before the exact one).
    bool Overlaps(const physics::RayGrid::Box& b) const {
        float t0 = 0, t1 = best;
        return ClipRayToBox(o, inv, b.lo, b.hi, t0, t1);
    }

    void Finish() {
        for (int i = 0; i < deferred; ++i) TestMesh(*meshes[i].first, meshes[i].second);
        deferred = 0;
    }

    void TestMesh(const Entry& e, const btTransform& xf) {
        if (!e.triangleGrid) return;
        const Vec3 lo = Mg(xf.invXform(Bt(o))), ld = Mg(xf.getBasis().transpose() * Bt(d));
        const btScalar* v = e.meshVertices.data();
        auto vertex = [&](int i) { return Vec3{v[3 * i], v[3 * i + 1], v[3 * i + 2]}; };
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
        for (std::uint32_t tri : e.triangleGrid->large()) test(tri);
        e.triangleGrid->March(lo, ld, nearest, test);
        if (nearest < best) Take(e, nearest, Mg(xf.getBasis() * Bt(n)));
    }
};

}  // namespace

}  // namespace mg::physics
