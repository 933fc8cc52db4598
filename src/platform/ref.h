// References to objects and components that cannot dangle. Every GameObject and component takes a handle when it
// is made: a slot in one table and the generation that slot had then. When the object or component is freed its
// slot moves on to a new generation, so every handle taken before reads as none from then on, even after the slot
// (or the memory) is used by something new. A Ref<T> holds only the handle and reads like the pointer it stands
// for: `ref->X()`, `if (ref)`, `T* p = ref`, `ref = p`. Handles are taken, ended and resolved on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace mg {

class GameObject;
class Behaviour;

struct Handle {
    std::uint32_t slot = 0;  // 0: no object
    std::uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

namespace handles {
// A new handle for an object or component that has just been made.
Handle Acquire(void* target);
// Ends a handle: it, and every copy of it, reads as none from now on. The slot is free for a new handle.
void Release(Handle h);
// What a handle stands for, or null once it has ended.
void* Resolve(Handle h);
// Slots in use (for tests).
std::size_t Live();
}  // namespace handles

Handle HandleOf(const GameObject* go);
Handle HandleOf(const Behaviour* b);

// T may still be incomplete where a Ref<T> member is declared: what it derives from is asked only in the calls.
template <class T> class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : handle_(Of(p)) {}
    Ref& operator=(T* p) {
        handle_ = Of(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        handle_ = {};
        return *this;
    }

    T* get() const {
        void* p = handles::Resolve(handle_);
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<GameObject, std::remove_cv_t<T>>) return static_cast<T*>(static_cast<GameObject*>(p));
        else return static_cast<T*>(static_cast<Behaviour*>(p));
    }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    Handle handle() const { return handle_; }

private:
    static Handle Of(T* p) {
        if (!p) return {};
        if constexpr (std::is_base_of_v<GameObject, std::remove_cv_t<T>>) return HandleOf(static_cast<const GameObject*>(p));
        else return HandleOf(static_cast<const Behaviour*>(p));
    }
    Handle handle_;
};

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };

}  // namespace mg
