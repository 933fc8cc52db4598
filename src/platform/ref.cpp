#include "platform/ref.h"

#include <vector>

#include "platform/object.h"

namespace mg::handles {

namespace {

struct Slot {
    void* target = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is "no object"
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};

// Never freed, so objects that live in statics can still end their handles when the program exits.
Table& TheTable() {
    static Table* table = new Table;
    return *table;
}

}  // namespace

Handle Acquire(void* target) {
    Table& t = TheTable();
    std::uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[slot].target = target;
    ++t.live;
    return {slot, t.slots[slot].generation};
}

void Release(Handle h) {
    Table& t = TheTable();
    if (h.slot == 0 || h.slot >= t.slots.size() || t.slots[h.slot].generation != h.generation) return;
    Slot& s = t.slots[h.slot];
    s.target = nullptr;
    if (++s.generation == 0) s.generation = 1;  // 0 never matches a live slot's generation
    t.free.push_back(h.slot);
    --t.live;
}

void* Resolve(Handle h) {
    const Table& t = TheTable();
    if (h.slot == 0 || h.slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.slot];
    return s.generation == h.generation ? s.target : nullptr;
}

std::size_t Live() { return TheTable().live; }

}  // namespace mg::handles

namespace mg {

Handle HandleOf(const GameObject* go) { return go->handle(); }
Handle HandleOf(const Behaviour* b) { return b->handle(); }

}  // namespace mg
