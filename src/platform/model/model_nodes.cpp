/*
 * Turns a model's node list into objects below a host and later finds those objects again by name.
 * Building and finding each walk the list once, and both need parents listed before children, so
 * that a parent's entry is settled when its child looks it up.
 */
#include "platform/model/model_nodes.h"

#include <algorithm>

#include "platform/model/model.h"
#include "platform/object.h"

namespace mg {

std::vector<GameObject*> BuildModelNodes(const Model& model, GameObject* host, const MakeChild& make) {
    std::vector<GameObject*> made(model.nodes.size(), nullptr);
    if (model.broken) return made;
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& n = model.nodes[i];
        GameObject* parent = n.parent >= 0 ? made[n.parent] : host;
        GameObject* o = make(n.name, parent);
        o->localPosition = n.position;
        o->localRotation = n.rotation;
        o->localScale = n.scale;
        made[i] = o;
    }
    return made;
}

void FindModelNodes(const Model& model, const GameObject* host, std::vector<GameObject*>& cache) {
    // Old entries stay as hints, while those before i are already refreshed, so the parent read
    // below is current.
    cache.resize(model.nodes.size(), nullptr);
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& n = model.nodes[i];
        const GameObject* parent = n.parent >= 0 ? cache[n.parent] : host;
        GameObject* found = nullptr;
        // A missing parent leaves its whole subtree null: without "Spine", "Spine/Head" is not
        // searched for.
        if (parent) {
            const auto& kids = parent->children();
            // Only pointers found among the live children are followed.
            if (cache[i] && std::find(kids.begin(), kids.end(), cache[i]) != kids.end() && cache[i]->name == n.name)
                found = cache[i];
            else
                for (auto* k : kids)
                    if (k->name == n.name) {
                        found = k;
                        break;
                    }
        }
        cache[i] = found;
    }
}

// Children already taken are passed over, so two roots named "Arm" yield two different objects.
std::vector<GameObject*> ModelRootObjects(const Model& model, const GameObject* host) {
    std::vector<GameObject*> out;
    for (auto& n : model.nodes) {
        if (n.parent >= 0) continue;
        for (auto* k : host->children())
            if (k->name == n.name && std::find(out.begin(), out.end(), k) == out.end()) {
                out.push_back(k);
                break;
            }
    }
    return out;
}

}  // namespace mg
