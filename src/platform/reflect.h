// Each component type declares its public fields and operations once, in a static Describe function. That one
// declaration serves the scene loader, UI button bindings, timed calls and routines by name, and the console.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/ref.h"
#include "platform/value.h"

namespace mg {

// Forward declarations are enough for the tables themselves, but code that declares an asset or
// component field needs the full type, because the base test and the casts below don't work on an
// incomplete one.
class Behaviour;
class GameObject;
class Routine;
struct Asset;
struct Material;
struct AudioClip;
struct Texture;
struct Prefab;
struct AnimClip;

// A call to a declared operation, stored in scene data: a button's click, a hook of an event.
struct Binding {
    Ref<GameObject> target;
    std::string op;
    bool hasArg = false;
    int arg = 0;
};

enum class FieldType { Bool, Int, Float, String, Vec3, Color, Object, Component, Asset, Binding };
enum class AssetKind { Material, AudioClip, Texture, Prefab, AnimClip };

const char* FieldTypeName(FieldType t);
const char* AssetKindName(AssetKind k);

// Access to one member with its C++ type erased. Which functions are filled in depends on the
// shape: a scalar has get and set, a list has size, resize, at and setAt, and a list of bindings
// has bindings, size and resize only. Calling an empty std::function throws, so look at isList and
// type first.
struct FieldInfo {
    std::string name;
    FieldType type = FieldType::Int;
    bool isList = false;
    // Holds Material for fields of other types too, so it means something only when type is Asset.
    AssetKind assetKind = AssetKind::Material;        // Asset fields
    // type_index has no empty state, so typeid(void) stands for no component type.
    std::type_index componentType = typeid(void);     // Component fields
    // Finds the component of this field's type on an object (Component fields).
    std::function<Behaviour*(GameObject*)> findOn;

    // Scalar access (obj is null for static fields).
    std::function<Value(Behaviour*)> get;
    // Returns false when the value doesn't convert, and the member then keeps its old value.
    std::function<bool(Behaviour*, const Value&)> set;
    // List access.
    std::function<std::size_t(Behaviour*)> size;
    std::function<void(Behaviour*, std::size_t)> resize;
    // Neither at nor setAt checks the index; the caller keeps it below size.
    std::function<Value(Behaviour*, std::size_t)> at;
    std::function<bool(Behaviour*, std::size_t, const Value&)> setAt;
    // Binding fields hold their bindings directly.
    std::function<std::vector<Binding>*(Behaviour*)> bindings;
};

enum class ArgKind { None, Int, Float };

// One call signature serves all operations: the argument travels as a double and is converted to
// what arg says, or ignored for None. The component passed in must be of the declaring type or
// derived from it, as the cast inside is unchecked.
struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Behaviour*, double)> call;
};

struct RoutineInfo {
    std::string name;
    std::function<Routine(Behaviour*)> start;
};

// Everything known about one component type. Field, Static, Op and FindRoutine return pointers
// into these vectors, so the vectors must not change once the type is registered.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Behaviour>()> create;
    std::vector<FieldInfo> fields;
    // Kept apart from fields because they need no instance: their accessors ignore the component
    // argument.
    std::vector<FieldInfo> statics;
    std::vector<OpInfo> ops;
    std::vector<RoutineInfo> routines;
    // The per-frame calls the type has its own code for; the frame loop calls only those. A type described by
    // hand gets all three.
    static constexpr unsigned kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4;
    // The bits add up to 7 by default; Register replaces them with the set it works out from the
    // C++ type.
    unsigned frameCalls = kFixedUpdate | kUpdate | kLateUpdate;

    const FieldInfo* Field(std::string_view n) const;
    const FieldInfo* Static(std::string_view n) const;
    const OpInfo* Op(std::string_view n) const;
    const RoutineInfo* FindRoutine(std::string_view n) const;
};

namespace detail {
template <class T> struct IsVector : std::false_type {};
// Elem exists only in this specialisation, so it may be named only after value has been tested
// with if constexpr.
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Elem = T; };

template <class E> constexpr bool kIsAsset = std::is_base_of_v<Asset, E>;

// The last branch takes whatever the others don't, so a new kind of asset needs its own branch
// here or it is reported as an AnimClip.
template <class E> constexpr AssetKind AssetKindOf() {
    if constexpr (std::is_same_v<E, Material>) return AssetKind::Material;
    else if constexpr (std::is_same_v<E, AudioClip>) return AssetKind::AudioClip;
    else if constexpr (std::is_same_v<E, Texture>) return AssetKind::Texture;
    else if constexpr (std::is_same_v<E, Prefab>) return AssetKind::Prefab;
    else return AssetKind::AnimClip;
}

// Element conversions between a C++ member and a Value.
template <class E> Value ToValue(const E& e) {
    if constexpr (std::is_same_v<E, bool> || std::is_same_v<E, int> || std::is_same_v<E, float> ||
                  std::is_same_v<E, std::string> || std::is_same_v<E, Vec3> || std::is_same_v<E, Color>)
        return Value{e};
    else if constexpr (std::is_same_v<E, GameObject*>) return Value{e};
    else if constexpr (IsRef<E>::value) return ToValue<typename IsRef<E>::Target*>(e.get());
    else if constexpr (std::is_pointer_v<E> && kIsAsset<std::remove_cv_t<std::remove_pointer_t<E>>>)
        return Value{static_cast<const Asset*>(e)};
    else if constexpr (std::is_pointer_v<E>) return Value{static_cast<Behaviour*>(e)};
    else static_assert(sizeof(E) == 0, "unsupported field type");
}

bool ToBool(const Value& v, bool& out);
bool ToInt(const Value& v, int& out);
bool ToFloat(const Value& v, float& out);  // finite values only
bool Finite(Vec3 v);
bool Finite(Color c);
// An operation's argument as its parameter type, clamped into range (callers check it first; this keeps the
// conversion defined whatever arrives). NaN becomes 0.
int ClampToInt(double a);
float ClampToFloat(double a);

template <class E> bool FromValue(const Value& v, E& out) {
    if constexpr (IsRef<E>::value) {
        typename IsRef<E>::Target* p = nullptr;
        if (!FromValue(v, p)) return false;
        out = p;
        return true;
    } else if constexpr (std::is_same_v<E, bool>) return ToBool(v, out);
    else if constexpr (std::is_same_v<E, int>) return ToInt(v, out);
    else if constexpr (std::is_same_v<E, float>) return ToFloat(v, out);
    else if constexpr (std::is_same_v<E, Vec3> || std::is_same_v<E, Color>) {
        if (auto p = std::get_if<E>(&v); p && Finite(*p)) return out = *p, true;
        return false;
    } else if constexpr (std::is_same_v<E, std::string>) {
        if (auto p = std::get_if<E>(&v)) return out = *p, true;
        return false;
    } else if constexpr (std::is_same_v<E, GameObject*>) {
        if (std::holds_alternative<std::monostate>(v)) return out = nullptr, true;
        if (auto p = std::get_if<GameObject*>(&v)) return out = *p, true;
        return false;
    } else if constexpr (std::is_pointer_v<E> && kIsAsset<std::remove_cv_t<std::remove_pointer_t<E>>>) {
        using A = std::remove_cv_t<std::remove_pointer_t<E>>;
        if (std::holds_alternative<std::monostate>(v)) return out = nullptr, true;
        auto p = std::get_if<const Asset*>(&v);
        if (!p) return false;
        auto a = dynamic_cast<const A*>(*p);
        if (*p && !a) return false;
        out = const_cast<E>(a);
        return true;
    } else {
        using C = std::remove_pointer_t<E>;
        if (std::holds_alternative<std::monostate>(v)) return out = nullptr, true;
        auto p = std::get_if<Behaviour*>(&v);
        if (!p) return false;
        auto c = dynamic_cast<C*>(*p);
        if (*p && !c) return false;
        out = c;
        return true;
    }
}

template <class E> constexpr FieldType FieldTypeOf() {
    if constexpr (IsRef<E>::value) return FieldTypeOf<typename IsRef<E>::Target*>();
    else if constexpr (std::is_same_v<E, bool>) return FieldType::Bool;
    else if constexpr (std::is_same_v<E, int>) return FieldType::Int;
    else if constexpr (std::is_same_v<E, float>) return FieldType::Float;
    else if constexpr (std::is_same_v<E, std::string>) return FieldType::String;
    else if constexpr (std::is_same_v<E, Vec3>) return FieldType::Vec3;
    else if constexpr (std::is_same_v<E, Color>) return FieldType::Color;
    else if constexpr (std::is_same_v<E, Binding>) return FieldType::Binding;
    else if constexpr (std::is_same_v<E, GameObject*>) return FieldType::Object;
    else if constexpr (std::is_pointer_v<E> && kIsAsset<std::remove_cv_t<std::remove_pointer_t<E>>>)
        return FieldType::Asset;
    else return FieldType::Component;
}

// The component type a component field holds: Ref<C> or C*.
template <class E> struct ComponentOf { using type = std::remove_pointer_t<E>; };
template <class C> struct ComponentOf<Ref<C>> { using type = C; };

// Object and component fields must be Refs, so that a reference to a destroyed object reads as none.
template <class M> constexpr bool kIsRawReference() {
    if constexpr (IsVector<M>::value) return kIsRawReference<typename IsVector<M>::Elem>();
    else if constexpr (std::is_pointer_v<M>) {
        using P = std::remove_cv_t<std::remove_pointer_t<M>>;
        return std::is_same_v<P, GameObject> || !kIsAsset<P>;
    } else return false;
}

// The first component on an object that is a C (defined with GameObject).
template <class C> Behaviour* FindComponentAs(GameObject* go);

template <class M> void Fill(FieldInfo& f, std::function<M*(Behaviour*)> ref) {
    if constexpr (IsVector<M>::value) {
        using E = typename IsVector<M>::Elem;
        f.isList = true;
        f.type = FieldTypeOf<E>();
        if constexpr (std::is_same_v<E, Binding>) {
            f.bindings = ref;
            f.size = [ref](Behaviour* b) { return ref(b)->size(); };
            f.resize = [ref](Behaviour* b, std::size_t n) { ref(b)->resize(n); };
            return;
        } else {
            f.size = [ref](Behaviour* b) { return ref(b)->size(); };
            f.resize = [ref](Behaviour* b, std::size_t n) { ref(b)->resize(n); };
            f.at = [ref](Behaviour* b, std::size_t i) { return ToValue<E>((*ref(b))[i]); };
            f.setAt = [ref](Behaviour* b, std::size_t i, const Value& v) {
                E e{};
                if (!FromValue<E>(v, e)) return false;
                (*ref(b))[i] = e;
                return true;
            };
            if constexpr (FieldTypeOf<E>() == FieldType::Asset)
                f.assetKind = AssetKindOf<std::remove_cv_t<std::remove_pointer_t<E>>>();
            if constexpr (FieldTypeOf<E>() == FieldType::Component) {
                using C = typename ComponentOf<E>::type;
                f.componentType = typeid(C);
                f.findOn = [](GameObject* go) { return FindComponentAs<C>(go); };
            }
        }
    } else {
        using E = M;
        f.type = FieldTypeOf<E>();
        f.get = [ref](Behaviour* b) { return ToValue<E>(*ref(b)); };
        f.set = [ref](Behaviour* b, const Value& v) {
            E e{};
            if (!FromValue<E>(v, e)) return false;
            *ref(b) = e;
            return true;
        };
        if constexpr (FieldTypeOf<E>() == FieldType::Asset)
            f.assetKind = AssetKindOf<std::remove_cv_t<std::remove_pointer_t<E>>>();
        if constexpr (FieldTypeOf<E>() == FieldType::Component) {
            using C = typename ComponentOf<E>::type;
            f.componentType = typeid(C);
            f.findOn = [](GameObject* go) { return FindComponentAs<C>(go); };
        }
    }
}
}  // namespace detail

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A public field, written by scene files and read and written by the console.
    template <class M> TypeBuilder& field(std::string name, M T::*member) {
        static_assert(!detail::kIsRawReference<M>(),
                      "an object or component field holds mg::Ref<T>, not a raw pointer, so that it reads as none "
                      "once its target is destroyed");
        FieldInfo f;
        f.name = std::move(name);
        detail::Fill<M>(f, [member](Behaviour* b) { return &(static_cast<T*>(b)->*member); });
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // A field reached through accessor functions (a clamped fill amount, say).
    template <class M> TypeBuilder& property(std::string name, M (T::*getter)() const, void (T::*setter)(M)) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = detail::FieldTypeOf<M>();
        f.get = [getter](Behaviour* b) { return detail::ToValue<M>((static_cast<T*>(b)->*getter)()); };
        f.set = [setter](Behaviour* b, const Value& v) {
            M m{};
            if (!detail::FromValue<M>(v, m)) return false;
            (static_cast<T*>(b)->*setter)(m);
            return true;
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    // A static field shared by every instance and kept across scene loads.
    template <class M> TypeBuilder& static_field(std::string name, M* var) {
        FieldInfo f;
        f.name = std::move(name);
        detail::Fill<M>(f, [var](Behaviour*) { return var; });
        info_.statics.push_back(std::move(f));
        return *this;
    }
    // A static field that scene data sets too: a component of the type in a scene writes it when loaded, and the
    // console reaches it both as `Type::name` and on the component.
    template <class M> TypeBuilder& shared_field(std::string name, M* var) {
        FieldInfo f;
        f.name = std::move(name);
        detail::Fill<M>(f, [var](Behaviour*) { return var; });
        info_.fields.push_back(f);
        info_.statics.push_back(std::move(f));
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)()) {
        info_.ops.push_back({std::move(name), ArgKind::None, [fn](Behaviour* b, double) { (static_cast<T*>(b)->*fn)(); }});
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)(int)) {
        info_.ops.push_back({std::move(name), ArgKind::Int,
                             [fn](Behaviour* b, double a) { (static_cast<T*>(b)->*fn)(detail::ClampToInt(a)); }});
        return *this;
    }
    TypeBuilder& op(std::string name, void (T::*fn)(float)) {
        info_.ops.push_back({std::move(name), ArgKind::Float,
                             [fn](Behaviour* b, double a) { (static_cast<T*>(b)->*fn)(detail::ClampToFloat(a)); }});
        return *this;
    }
    // A resumable routine that StartCoroutine can start by name.
    TypeBuilder& routine(std::string name, Routine (T::*fn)());
    // Takes over the declarations of a base component type.
    template <class B> TypeBuilder& inherit() {
        TypeInfo base;
        TypeBuilder<B> bb(base);
        B::Describe(bb);
        for (auto& f : base.fields) info_.fields.push_back(std::move(f));
        for (auto& o : base.ops) info_.ops.push_back(std::move(o));
        for (auto& r : base.routines) info_.routines.push_back(std::move(r));
        return *this;
    }

private:
    TypeInfo& info_;
};

// Every component type the game and the engine know, by name and by C++ type.
class Registry {
public:
    static Registry& Get();

    template <class T> const TypeInfo& Register(std::string name) {
        // Registering a C++ type again returns the first entry and ignores the new name, so
        // repeated calls do no harm to pointers already handed out.
        if (auto* existing = Find(std::type_index(typeid(T)))) return *existing;
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = typeid(T);
        info->create = [] { return std::unique_ptr<Behaviour>(new T()); };
        info->frameCalls = FrameCallsOf<T>();
        TypeBuilder<T> b(*info);
        // The description is completed before Add publishes it, so Find never returns a
        // half-filled type. Until then, looking up T inside its own Describe gives null.
        T::Describe(b);
        return Add(std::move(info));
    }
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T> const TypeInfo* Find() const { return Find(std::type_index(typeid(T))); }
    // In order of registration.
    const std::vector<std::unique_ptr<TypeInfo>>& All() const { return types_; }

private:
    // &T::Update has the type of the class that declares the Update T ends up with: Behaviour's own when T and
    // its bases between declare none.
    template <class T> static constexpr unsigned FrameCallsOf() {
        using Inherited = void (Behaviour::*)();
        // A type that declares only Update gets 0 | 2 | 0 = 2. One whose base below Behaviour
        // declares it gets the bit too, since the pointer then has that base's type. Taking the
        // address requires each of the three names to be accessible here and not overloaded in T.
        return (std::is_same_v<decltype(&T::FixedUpdate), Inherited> ? 0u : TypeInfo::kFixedUpdate) |
               (std::is_same_v<decltype(&T::Update), Inherited> ? 0u : TypeInfo::kUpdate) |
               (std::is_same_v<decltype(&T::LateUpdate), Inherited> ? 0u : TypeInfo::kLateUpdate);
    }
    const TypeInfo& Add(std::unique_ptr<TypeInfo> info);
    // The sole owner of the types; both maps point into it. Entries are never removed, so a
    // TypeInfo pointer stays good for the life of the registry.
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace mg
