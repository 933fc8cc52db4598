// Ray casts: static solids in one grid, moving ones in another that takes moves in place; each collider the ray
// reaches is tested against its exact shape.
#include "platform/physics/ray_query.h"

namespace mg {

using namespace physics;

// Gathers the colliders of bodies that don't move. An item and its box are pushed together, so
// index i in the grid is also index i in the items; Raycast relies on this to get from a visited
// box to its collider and pose.
void PhysicsSystem::Impl::RefreshStatic() {
    RaySet& set = staticRays;
    set.items.clear();
    std::vector<physics::RayGrid::Box> boxes;
    RefreshLists();
    for (const Body* bp : bodyList) {
        const Body& b = *bp;
        if (b.moving) continue;
        for (const Entry* e : b.entries) {
            if (!e->object || !RayTarget(*e)) continue;
            const btTransform& xf = e->object->getWorldTransform();
            btVector3 lo, hi;
            e->shape->getAabb(xf, lo, hi);
            set.items.push_back({e, xf});
            boxes.push_back({Mg(lo), Mg(hi)});
        }
    }
    set.grid.Build(boxes);
    set.dirty = false;
}

void PhysicsSystem::Impl::RefreshMoving() {
    MovingRays& set = movingRays;
    // The rebuild below reads the current pose of each listed body, so moves still waiting in the
    // queue are covered by it and can be dropped.
    for (Body* b : set.queued) b->rayQueued = false;
    set.queued.clear();
    set.items.clear();
    std::vector<physics::RayGrid::Box> boxes;
    auto add = [&](Entry* e, const btTransform& xf) {
        btVector3 lo, hi;
        e->shape->getAabb(xf, lo, hi);
        e->rayItem = static_cast<std::uint32_t>(set.items.size());
        set.items.push_back({e, xf});
        boxes.push_back({Mg(lo), Mg(hi)});
    };
    RefreshLists();
    for (Body* bp : movingList) {
        Body& b = *bp;
        // Clears indices left from the previous build. A collider not added below keeps
        // kNoRayItem, so UpdateMoved skips it instead of overwriting the item of another collider.
        for (Entry* e : b.entries) e->rayItem = kNoRayItem;
        if (b.rigid)
            for (Entry* e : b.children) add(e, RayPose(b, *e));
        for (Entry* e : b.entries)
            if (e->object && RayTarget(*e)) add(e, e->object->getWorldTransform());
    }
    set.grid.Build(boxes);
    set.dirty = false;
    set.builtThisStep = true;
    set.moves = 0;
}

void PhysicsSystem::Impl::UpdateMoved() {
    MovingRays& set = movingRays;
    for (Body* b : set.queued) {
        b->rayQueued = false;
        for (Entry* e : b->entries) {
            if (e->rayItem == kNoRayItem) continue;
            const btTransform xf = RayPose(*b, *e);
            btVector3 lo, hi;
            e->shape->getAabb(xf, lo, hi);
            // Pose and box must change together: the box decides whether a ray considers the
            // collider, the pose where the exact test places it.
            set.items[e->rayItem].xf = xf;
            set.grid.Move(e->rayItem, {Mg(lo), Mg(hi)});
            ++set.moves;
        }
    }
    set.queued.clear();
}

// The move count is compared before an update, so one pass may overshoot it: with 10 items and 8
// moves, a pass moving 5 more is still done in place, and the next refresh with queued bodies sees
// 13 and rebuilds.
void PhysicsSystem::Impl::RefreshRaySets() {
    if (staticRays.dirty) RefreshStatic();
    MovingRays& set = movingRays;
    // Once a step the grid is built anew (as good as it gets for where things stand now); after that, and until
    // as many boxes have moved as it holds, moved boxes are moved in it.
    if (set.dirty || (!set.queued.empty() && (!set.builtThisStep || set.moves > set.items.size())))
        RefreshMoving();
    else if (!set.queued.empty())
        UpdateMoved();
}

bool PhysicsSystem::Impl::Raycast(Vec3 origin, Vec3 dir, RaycastHit& hit, float maxDistance) {
    float len = dir.Length();
    // The comparisons are negated so that a value that is not a number fails them too. An infinite
    // maxDistance passes and is cut by the world's bounds below.
    if (!(len > 1e-8f) || !(maxDistance > 0) || !std::isfinite(len)) return false;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
    // With a unit direction, distances along the ray are world lengths: (0, 0, 5) with maxDistance
    // 10 reaches 10 units, not 50.
    dir = dir / len;
    RebuildPending();
    KeepTreeBalanced();
    // A ray without a length limit ends where it leaves the world's bounds.
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    float tEnter = 0, tExit = maxDistance;
    if (!ClipRayToBox(origin, InverseDirection(dir), Mg(lo), Mg(hi), tEnter, tExit)) return false;
    // The small margin keeps a surface right at the bounds within reach: leaving at 40 with
    // maxDistance 1000 gives a search length of 40.01.
    RayQuery q(origin, dir, std::min(maxDistance, tExit + 0.01f));
    UpdateRaySets();
    // March doesn't visit the large boxes, so they are tested here. Going first, their hits
    // already shorten the ray for the marches.
    for (RaySet* set : {static_cast<RaySet*>(&staticRays), static_cast<RaySet*>(&movingRays)})
        for (std::uint32_t i : set->grid.large())
            if (q.Overlaps(set->grid.box(i))) q.Test(*set->items[i].e, set->items[i].xf);
    // q.best goes in by reference: each hit taken in the callback lowers it, and March stops once
    // the next cell starts beyond it. A static hit likewise shortens the march through the moving
    // grid.
    for (RaySet* set : {static_cast<RaySet*>(&staticRays), static_cast<RaySet*>(&movingRays)})
        set->grid.March(origin, dir, q.best, [&](std::uint32_t i) {
            const physics::RayGrid::Box& b = set->grid.box(i);
            if (q.Overlaps(b)) q.Test(*set->items[i].e, set->items[i].xf);
        });
    // Mesh tests were put off by q.Test, so this has to run before q.hit is read, or hits on level
    // ground would be lost.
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
