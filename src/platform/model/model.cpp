/*
 * Finds a model's nodes and clips by name, first match in list order, null when none fits.
 */
#include "platform/model/model.h"

namespace mg {

const ModelNode* Model::Node(const std::string& nodeName) const {
    for (auto& n : nodes)
        if (n.name == nodeName) return &n;
    return nullptr;
}

const AnimClip* Model::Clip(const std::string& animation) const {
    for (auto& c : clips)
        if (c->StateName() == animation) return c.get();
    if (!broken) return nullptr;
    for (auto& c : standIns_)
        if (c->StateName() == animation) return c.get();
    // Kept so that asking again returns the same clip; earlier pointers stay good when the vector
    // grows.
    auto c = std::make_unique<AnimClip>();
    c->name = name + "/" + animation;
    c->stateName = animation;
    c->model = name;
    standIns_.push_back(std::move(c));
    return standIns_.back().get();
}

}  // namespace mg
