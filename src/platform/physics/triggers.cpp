// Trigger overlaps: which colliders overlap each trigger after a step, and the enter, stay and exit notices in
// their fixed order.
#include "platform/physics/contact_math.h"
#include "platform/physics/world_internal.h"

namespace mg {

using namespace physics;

namespace {

// The colliders overlapping one trigger.
struct OverlapQuery : btCollisionWorld::ContactResultCallback {
    using Entry = PhysicsSystem::Impl::Entry;
    using Body = PhysicsSystem::Impl::Body;
    const Entry& self;
    // Filled both by the exact tests in UpdateTriggers and by addSingleResult, so a collider can
    // appear twice; the sort and unique over the keys drops repeats.
    std::vector<const Entry*> found;

    explicit OverlapQuery(const Entry& e) : self(e) {}

    // Replaces the base class's check of groups and masks, which would refuse everything here
    // since triggers pair with nothing in the broadphase. UpdateTriggers calls it itself, before
    // any shape is tested.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == self.object.get()) return false;
        if (obj->getUserIndex() == kOwnerEntry) {
            auto* o = static_cast<const Entry*>(obj->getUserPointer());
            // At least one side must have a Rigidbody or be a character, so a static trigger never
            // reports a static wall. Colliders above or below the trigger in its own hierarchy are
            // left out too.
            return (PhysicsSystem::Impl::Mobile(self) || PhysicsSystem::Impl::Mobile(*o)) &&
                   !Related(o->body->go, self.body->go);
        }
        if (obj->getUserIndex() == kOwnerBody) {
            auto* b = static_cast<const Body*>(obj->getUserPointer());
            // No Mobile test is needed here: a compound body exists only for a Rigidbody.
            return !b->children.empty() && !Related(b->go, self.body->go);
        }
        return false;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // The library also reports points that are near but not yet touching, with a positive
        // distance. Only real penetration counts, and bare contact at 0 does not.
        if (cp.getDistance() >= 0) return 0;
        // The library may hand over the two objects in either order, so the trigger's side is
        // recognised by its object.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == self.object.get() ? w1 : w0;
        const btCollisionObject* obj = other->getCollisionObject();
        const Entry* o = nullptr;
        if (obj->getUserIndex() == kOwnerEntry) {
            o = static_cast<const Entry*>(obj->getUserPointer());
        } else {
            // A child of a compound body: its shape names its collider.
            for (const btCollisionObjectWrapper* w = other; w && !o; w = w->m_parent)
                o = static_cast<const Entry*>(w->getCollisionShape()->getUserPointer());
            if (!o) {
                auto* b = static_cast<const Body*>(obj->getUserPointer());
                if (!b->children.empty()) o = b->children.front();
            }
        }
        // Contact points of one collider tend to come in a row, so comparing with the last one
        // found keeps the list short without a search.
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
    // A character's capsule passes without a look at its rotation, because EntryTransform always
    // gives it the identity.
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
        // Two upright capsules overlap when the centre of one is within ra + rb of the other's
        // segment lengthened by both half lengths. With all halves and radii 0.5 and centres 1.8
        // apart vertically, the segment ends at 1.0, leaving 0.8, which is less than 1.0: they
        // overlap.
        Vec3 h{0, ha + hb, 0};
        Vec3 away = cb - physics::ClosestOnSegment(cb, ca - h, ca + h);
        return Dot(away, away) < (ra + rb) * (ra + rb);
    }
    auto boxRound = [](const Entry& box, const btTransform& xbox, Vec3 c, float h, float r) {
        Vec3 p = Mg(xbox.invXform(Bt(c)));
        // In the upright box's frame the segment is still vertical, so it shrinks to a point if
        // the box grows by h in y. For a half height of 1, h and r of 0.5 and a centre 1.8 above,
        // the gap is 1.8 - 1.5 = 0.3, below r: an overlap.
        Vec3 e{box.half.x, box.half.y + h, box.half.z};
        Vec3 q{std::clamp(p.x, -e.x, e.x), std::clamp(p.y, -e.y, e.y), std::clamp(p.z, -e.z, e.z)};
        return Dot(p - q, p - q) < r * r;
    };
    if (a.geom == Geom::Box && Upright(xa) && roundB) return boxRound(a, xa, cb, hb, rb);
    if (b.geom == Geom::Box && Upright(xb) && roundA) return boxRound(b, xb, ca, ha, ra);
    // Two boxes, a mesh or a tilted shape end here; the false below then means nothing, and the
    // caller must ask the library.
    decided = false;
    return false;
}

// Works out this step's overlaps afresh and compares them with `pairs`, which holds those of the
// step before. All lists are complete before the first notice goes out, because game code may
// change the world from then on.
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
                for (const Entry* c : static_cast<const Body*>(obj->getUserPointer())->children) {
                    bool one = true;
                    if (Overlap(t, tx, *c, obj->getWorldTransform() * c->local, one)) q.found.push_back(c);
                    // One undecided child sends the whole compound to the library's test, which
                    // may find again the children already added.
                    decided = decided && one;
                }
            }
            if (!decided) world.contactPairTest(t.object.get(), const_cast<btCollisionObject*>(obj), q);
        }
        // The smaller id goes first, so ids 7 and 3 give {3, 7} whichever side is the trigger, and
        // two triggers that find each other make one key.
        for (const Entry* o : q.found) now.push_back(t.id < o->id ? Key{t.id, o->id} : Key{o->id, t.id});
    }
    // The order also matters later: the binary search relies on it, and overlaps that begin in the
    // same step get their seq by key.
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
            Pair p{entries.at(k.first)->collider, entries.at(k.second)->collider, k.first, k.second, nextSeq++};
            it = pairs.emplace(k, p).first;
            enters.push_back(p);
        }
        // New pairs go in as well, so an overlap gets its Enter and its first Stay in the same
        // step.
        stays.push_back(it->second);
    }
    auto bySeq = [](const Pair& x, const Pair& y) { return x.seq < y.seq; };
    std::sort(exits.begin(), exits.end(), bySeq);
    std::sort(stays.begin(), stays.end(), bySeq);

    for (const Pair& p : exits) {
        // The pair is already out of `pairs`, so NotifyPair would drop it; the condition here is
        // simply true.
        Deliver(p.a, p.ida, *p.b, Notice::Exit, [] { return true; });
        Deliver(p.b, p.idb, *p.a, Notice::Exit, [] { return true; });
    }
    for (const Pair& p : enters) NotifyPair(p, Notice::Enter);
    for (const Pair& p : stays) NotifyPair(p, Notice::Stay);
}

// Takes the pairs out before anyone is told, so a notice still waiting for one of them fails the
// check in NotifyPair.
std::vector<PhysicsSystem::Impl::Pair> PhysicsSystem::Impl::EndOverlapsOf(std::uint64_t id) {
    std::vector<Pair> ended;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.ida == id || it->second.idb == id) {
            ended.push_back(it->second);
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(ended.begin(), ended.end(), [](const Pair& x, const Pair& y) { return x.seq < y.seq; });
    return ended;
}

// Only the other side hears the exit. The list is the caller's own, so handlers that change
// `pairs` do not disturb the loop.
void PhysicsSystem::Impl::TellLeft(const std::vector<Pair>& ended, Collider& leaving, std::uint64_t id) {
    for (const Pair& p : ended) {
        bool leftIsA = p.ida == id;
        Deliver(leftIsA ? p.b : p.a, leftIsA ? p.idb : p.ida, leaving, Notice::Exit, [] { return true; });
    }
}

void PhysicsSystem::Impl::NotifyPair(const Pair& p, Notice n) {
    auto valid = [this, &p] {
        auto it = pairs.find({p.ida, p.idb});
        // The same two ids may be overlapping again under a newer seq; that is another overlap,
        // and this notice is not for it.
        return it != pairs.end() && it->second.seq == p.seq;
    };
    if (!valid()) return;
    Deliver(p.a, p.ida, *p.b, n, valid);
    // The first side's handlers may have ended the overlap.
    if (!valid()) return;
    Deliver(p.b, p.idb, *p.a, n, valid);
}

// Tells the enabled behaviours of `to`'s object, one by one, while `to` is still in the world, its object alive and
// the overlap still going on (`valid`); game code may switch anything off in between.
template <class Valid>
void PhysicsSystem::Impl::Deliver(Collider* to, std::uint64_t toId, Collider& other, Notice n, Valid valid) {
    // Registered comes first because it only looks the pointer up, while the next test reads
    // through it. The id tells apart a new collider at the same address.
    auto still = [&] { return Registered(to, toId) && Alive(to->gameObject()) && valid(); };
    if (!still()) return;
    GameObject* go = to->gameObject();
    // By index, with the size read anew each time, since a handler may add or remove components.
    for (std::size_t i = 0; i < go->components().size(); ++i) {
        Behaviour* b = go->components()[i].get();
        if (!b->isActiveAndEnabled()) continue;
        switch (n) {
            case Notice::Enter: b->OnTriggerEnter(other); break;
            case Notice::Stay: b->OnTriggerStay(other); break;
            case Notice::Exit: b->OnTriggerExit(other); break;
        }
        // Must come before the loop reads `go` again, as the handler may have removed the object.
        if (!still()) return;
    }
}

}  // namespace mg
