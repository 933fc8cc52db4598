// Scene objects: a name, a tag, an active switch, a transform in a hierarchy and a list of components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace mg {

class Scene;
class Engine;

class GameObject {
public:
    GameObject(std::string name, Engine* engine)
        : name(std::move(name)), engine_(engine), handle_(handles::Acquire(this)) {}
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    std::string name;  // set it before the object is placed in a scene: lookups by name are cached

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);

    // Activation.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool destroyed() const { return destroyed_; }
    // This object's handle: a Ref to it reads as none once the object is freed.
    Handle handle() const { return handle_; }

    // Transform: local values relative to the parent.
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    Quat rotation() const;
    // The scale in the world: its own scale times its parents' (each axis on its own, as the renderer applies them).
    Vec3 worldScale() const {
        Vec3 s = localScale;
        for (const GameObject* o = parent_; o; o = o->parent_) s = {s.x * o->localScale.x, s.y * o->localScale.y, s.z * o->localScale.z};
        return s;
    }
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    // Rotates about an axis of its own, in degrees.
    void Rotate(Vec3 localAxis, float degrees) { localRotation = localRotation * Quat::AngleAxis(degrees, localAxis); }
    void Translate(Vec3 world) { SetPosition(position() + world); }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void SetParent(GameObject* parent, bool keepWorld = true);
    // A child below this object by "Child/Grandchild" path; "" or "." is the object itself.
    GameObject* Find(std::string_view path) const;
    // The first child of that name, or null. Every walk down a path of names goes through it.
    GameObject* Child(std::string_view childName) const;
    Scene* scene() const { return scene_; }
    Engine* engine() const { return engine_; }

    // Components.
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }
    Behaviour* AddComponent(const TypeInfo& type);
    template <class T> T* AddComponent();
    Behaviour* GetComponent(std::type_index type) const;
    Behaviour* GetComponent(std::string_view typeName) const;
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

private:
    friend class Engine;
    friend class Scene;
    friend class SceneLoader;
    friend class Behaviour;
    void RefreshActive(bool parentActive);

    std::string tag_ = "Untagged";
    std::vector<std::unique_ptr<Behaviour>> components_;
    std::vector<GameObject*> children_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Engine* engine_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once the object is placed in a loaded scene and active
    bool placed_ = false;             // in a scene, lifecycle running
    bool destroyed_ = false;
    Handle handle_;
};

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto c = GetComponent<T>()) return c;
    for (auto* ch : children_)
        if (auto c = ch->GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T> void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (auto p = dynamic_cast<T*>(c.get())) out.push_back(p);
    for (auto* ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
}

// Switches an object on or off; an empty reference (a field the scene left unset) does nothing.
inline void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

namespace detail {
template <class C> Behaviour* FindComponentAs(GameObject* go) { return go ? go->GetComponent<C>() : nullptr; }
}  // namespace detail

template <class T> T* GameObject::AddComponent() {
    auto* type = Registry::Get().Find<T>();
    if (!type) type = &Registry::Get().Register<T>(typeid(T).name());
    return static_cast<T*>(AddComponent(*type));
}

}  // namespace mg
