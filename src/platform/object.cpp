/*
 * Keeps the tree of scene objects consistent and passes what happens in it to the engine. World
 * positions and rotations are not stored but worked out by walking up the parents, and the setters
 * undo that walk to get local values. Switching an object or giving it a new parent ends in
 * RefreshActive, which carries the active state down the tree and reports changes. Behaviours keep
 * no timers or coroutines here: they look up an operation or routine by name in their type and
 * hand it to the engine.
 */
#include "platform/object.h"

#include <algorithm>

#include "platform/engine.h"

namespace mg {

GameObject::~GameObject() { handles::Release(handle_); }

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    tag_ = std::move(tag);
    if (placed_) engine_->HierarchyChanged();
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // A root has no parent to switch it off, so it is refreshed as if under an active one.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Works out the state from this object's own flags and its parent's state, reports a change for
// the components first and then for the object, and goes on to the children. A child's activeSelf_
// is left alone, so a child switched off by itself stays off when its parent comes back on.
void GameObject::RefreshActive(bool parentActive) {
    bool now = placed_ && !destroyed_ && activeSelf_ && parentActive;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        // Components may add components or objects: walk by index over what is here now.
        for (std::size_t i = 0; i < components_.size(); ++i) engine_->ComponentStateChanged(components_[i].get());
        engine_->ObjectActiveChanged(this);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

Vec3 GameObject::position() const {
    Vec3 p = localPosition;
    // Each parent's scale, rotation and offset are applied in that order, nearest parent first.
    // With a parent at x 10 and scale 2, a local x of 2 gives 10 + 2 * 2 = 14.
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->localPosition + o->localRotation * Scale(o->localScale, p);
    return p;
}

Quat GameObject::rotation() const {
    Quat q = localRotation;
    for (const GameObject* o = parent_; o; o = o->parent_) q = o->localRotation * q;
    return q;
}

void GameObject::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    Vec3 rel = parent_->rotation().Inverse() * (world - parent_->position());
    // Undo the parents' scales along the chain (uniform or axis-aligned scales, as the scenes use).
    Vec3 s{1, 1, 1};
    for (const GameObject* o = parent_; o; o = o->parent_) s = Scale(s, o->localScale);
    // With a parent at x 10 and scale 2, world x 14 gives rel 4 and local 2. An axis scaled to 0
    // cannot be undone and gets 0 instead of a division by zero.
    localPosition = {s.x != 0 ? rel.x / s.x : 0, s.y != 0 ? rel.y / s.y : 0, s.z != 0 ? rel.z / s.z : 0};
}

void GameObject::SetRotation(Quat world) {
    localRotation = parent_ ? parent_->rotation().Inverse() * world : world;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Taken before any link changes, since both walk the old parents.
    Vec3 wp = position();
    Quat wr = rotation();
    if (placed_) engine_->HierarchyChanged();  // the search order changes
    if (parent_) std::erase(parent_->children_, this);
    else if (scene_) std::erase(scene_->roots_, this);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        if (parent->scene_ != scene_ && scene_ && parent->scene_) {
            // Move ownership of the whole hierarchy into the parent's scene: children are owned by their scene
            // too, and would go with the old one when it unloads.
            Scene* to = parent->scene_;
            std::vector<GameObject*> stack{this};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                if (o->scene_ && o->scene_ != to) {
                    auto& from = o->scene_->owned_;
                    for (auto it = from.begin(); it != from.end(); ++it) {
                        if (it->get() == o) {
                            // The owning pointer moves, not the object, so raw pointers to it in
                            // the tree stay valid; the emptied slot is then erased.
                            to->owned_.push_back(std::move(*it));
                            from.erase(it);
                            break;
                        }
                    }
                }
                o->scene_ = to;
                for (auto* c : o->children_) stack.push_back(c);
            }
        }
    } else if (scene_) {
        scene_->roots_.push_back(this);
    }
    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
    }
    // The new parent may be active where the old one was not, or the reverse.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/A//B/" leads to the same child as "A/B".
        if (part.empty() || part == ".") continue;
        cur = cur->Child(part);
        if (!cur) return nullptr;
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::Child(std::string_view childName) const {
    for (auto* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

Behaviour* GameObject::AddComponent(const TypeInfo& type) {
    auto b = type.create();
    Behaviour* raw = b.get();
    // Both are set before the engine hears of the component, since Behaviour's methods reach the
    // engine and their operations through them.
    raw->object_ = this;
    raw->type_ = &type;
    components_.push_back(std::move(b));
    engine_->ComponentAdded(raw);
    return raw;
}

// Matches the registered type exactly, so a component of a derived type is not found; the template
// form in the header casts and does find it.
Behaviour* GameObject::GetComponent(std::type_index type) const {
    for (auto& c : components_)
        if (c->type_->type == type) return c.get();
    return nullptr;
}

Behaviour* GameObject::GetComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->type_->name == typeName) return c.get();
    return nullptr;
}

// ---------------------------------------------------------------- Behaviour

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (object_) object_->engine_->ComponentStateChanged(this);
}

bool Behaviour::isActiveAndEnabled() const { return live_; }

void Behaviour::Invoke(std::string_view op, float delay) {
    if (destroyed_) return;
    if (auto* o = type_->Op(op)) object_->engine_->ScheduleCall(this, *o, delay, 0, false);
    else object_->engine_->device.Log(LogLevel::Warning, type_->name + " has no operation " + std::string(op) + " to call");
}

void Behaviour::InvokeRepeating(std::string_view op, float delay, float period) {
    if (destroyed_) return;
    if (auto* o = type_->Op(op)) object_->engine_->ScheduleCall(this, *o, delay, period, true);
    else object_->engine_->device.Log(LogLevel::Warning, type_->name + " has no operation " + std::string(op) + " to call");
}

void Behaviour::CancelInvoke() {
    if (pendingCalls_ > 0) object_->engine_->CancelCalls(this, nullptr);
}

void Behaviour::CancelInvoke(std::string_view op) {
    if (pendingCalls_ > 0)
        if (auto* o = type_->Op(op)) object_->engine_->CancelCalls(this, o);
}

bool Behaviour::IsInvoking(std::string_view op) const {
    return pendingCalls_ > 0 && object_->engine_->HasCall(this, op);
}

bool Behaviour::StartCoroutine(std::string_view name) {
    auto* r = type_->FindRoutine(name);
    // A routine does not start on an object that is inactive in the hierarchy; the caller gets the
    // same false as for an unknown name.
    if (!r || destroyed_ || !object_->activeInHierarchy()) return false;
    object_->engine_->StartRoutine(this, std::string(name), r->start(this));
    return true;
}

void Behaviour::StartCoroutine(Routine r) {
    if (destroyed_ || !object_->activeInHierarchy()) return;
    object_->engine_->StartRoutine(this, {}, std::move(r));
}

void Behaviour::StopCoroutine(std::string_view name) {
    if (routines_ > 0) object_->engine_->StopRoutines(this, name, false);
}

void Behaviour::StopAllCoroutines() {
    if (routines_ > 0) object_->engine_->StopRoutines(this, {}, true);
}

bool Behaviour::CallOp(std::string_view op, double arg) {
    auto* o = type_->Op(op);
    if (!o) return false;
    o->call(this, arg);
    return true;
}

}  // namespace mg
