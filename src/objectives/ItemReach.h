// How long an item's on-screen button (eat, drink, pick up) stays for a thumb on the stick. The button shows while
// the mouse stands in the item's trigger volume (sized in the item's prefab to its look plus the mouse's snout) and,
// once the mouse walks out, stays until the mouse is more than kKeep further from the item than it last was
// inside: a player who sees the button while walking by and lets go of the stick still finds it there, and it
// does not flash on and off while the mouse stands at the edge. A mouse moved far away at once loses it at once.
#pragma once

#include <cmath>

#include "platform/object.h"
#include "platform/ref.h"

namespace game {

class ItemReach {
public:
    static constexpr float kKeep = 0.8f;  // world units past the volume's edge

    // The mouse `me` stands in `item`'s volume this step.
    void Inside(const mg::GameObject* me, mg::GameObject* item) {
        item_ = item;
        inside_ = true;
        last_ = Flat(me, item);
    }
    // `item`'s volume lost the mouse; true when the button is to hide at once (the mouse is already beyond the
    // keep, or this is no item it was kept for).
    bool Left(const mg::GameObject* me, const mg::GameObject* item) {
        if (item != item_.get()) return !item_.get();
        inside_ = false;
        return Beyond(me);
    }
    // Each frame while the button shows: true when it is to hide now.
    bool Gone(const mg::GameObject* me) const { return !inside_ && Beyond(me); }
    // The item the button is kept for while the mouse is out of its volume but still by it (none while inside
    // a volume, or beyond the keep).
    mg::GameObject* Outside(const mg::GameObject* me) const { return inside_ || Beyond(me) ? nullptr : Alive(); }
    void Clear() {
        item_ = nullptr;
        inside_ = false;
    }

private:
    static float Flat(const mg::GameObject* a, const mg::GameObject* b) {
        const mg::Vec3 d = a->position() - b->position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    }
    mg::GameObject* Alive() const {
        mg::GameObject* o = item_.get();
        return o && !o->destroyed() ? o : nullptr;
    }
    bool Beyond(const mg::GameObject* me) const {
        const mg::GameObject* o = Alive();
        return !o || Flat(me, o) > last_ + kKeep;
    }

    mg::Ref<mg::GameObject> item_;
    bool inside_ = false;
    float last_ = 0;  // the flat distance from the item at the last step inside its volume
};

}  // namespace game
