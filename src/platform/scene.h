// A loaded scene: its objects in hierarchy order.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace mg {

class GameObject;

class Scene {
public:
    std::string name;
    int buildIndex = -1;
    std::string file;

    const std::vector<GameObject*>& roots() const { return roots_; }
    // Every object of the scene, parents before children, in hierarchy order.
    template <class F> void ForEachObject(F&& f) const;

private:
    friend class Engine;
    friend class GameObject;
    std::vector<GameObject*> roots_;
    std::vector<std::unique_ptr<GameObject>> owned_;
};

}  // namespace mg

#include "platform/object.h"

namespace mg {
namespace detail {
template <class F> bool WalkObject(GameObject* go, F& f) {
    if (!f(go)) return false;
    for (auto* c : go->children())
        if (!WalkObject(c, f)) return false;
    return true;
}
}  // namespace detail

// f returns false to stop the walk.
template <class F> void Scene::ForEachObject(F&& f) const {
    for (auto* r : roots_)
        if (!detail::WalkObject(r, f)) return;
}
}  // namespace mg
