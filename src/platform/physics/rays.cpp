// Ray casts: static solids in one grid, rebuilt when they change (rarely), moving ones in another; each collider
// the ray reaches is tested against its exact shape.
#include "platform/physics/ray_query.h"

namespace mg {

using namespace physics;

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
        if (b.moving != moving) continue;
        if (b.rigid)
            for (const Entry* e : b.children) add(e, b.rigid->getWorldTransform() * e->local);
        for (const Entry* e : b.entries)
            if (e->object && !e->trigger && !e->sensing && e->geom != Geom::None)
                add(e, e->object->getWorldTransform());
    }
    set.grid.Build(boxes);
    set.dirty = false;
}

bool PhysicsSystem::Impl::Raycast(Vec3 origin, Vec3 dir, RaycastHit& hit, float maxDistance) {
    float len = dir.Length();
    if (!(len > 1e-8f) || !(maxDistance > 0) || !std::isfinite(len)) return false;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
    dir = dir / len;
    KeepTreeBalanced();
    // A ray without a length limit ends where it leaves the world's bounds.
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    float tEnter = 0, tExit = maxDistance;
    if (!ClipRayToBox(origin, InverseDirection(dir), Mg(lo), Mg(hi), tEnter, tExit)) return false;
    RayQuery q(origin, dir, std::min(maxDistance, tExit + 0.01f));
    if (staticRays.dirty) Refresh(staticRays, false);
    if (movingRays.dirty) Refresh(movingRays, true);
    for (RaySet* set : {&staticRays, &movingRays})
        for (std::uint32_t i : set->grid.large())
            if (q.Overlaps(set->grid.box(i))) q.Test(*set->items[i].e, set->items[i].xf);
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

}  // namespace mg
