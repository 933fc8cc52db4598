// A model's nodes as scene objects: each node (a skeleton's joints included) becomes a child object with the
// node's name and rest pose, below the object whose MeshRenderer shows the model, so clips, paths in scene files
// and copies of a pose from part to part reach them like any other child.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mg {

class GameObject;
struct Model;

// Makes an object named `name` below `parent` (how depends on who builds: the scene loader or the running game).
using MakeChild = std::function<GameObject*(const std::string& name, GameObject* parent)>;

// Builds the nodes of `model` below `host`, in the model's order (parents first); returns them by node index.
std::vector<GameObject*> BuildModelNodes(const Model& model, GameObject* host, const MakeChild& make);

// The node objects of `model` below `host` as they are now, by node index (null for a node that is gone):
// found by name from the host down, so renamed or removed parts drop out. `cache` holds the last answer and is
// checked against the live children first.
void FindModelNodes(const Model& model, const GameObject* host, std::vector<GameObject*>& cache);

// The direct children of `host` that are roots of `model` (what BuildModelNodes made), for replacing a model.
std::vector<GameObject*> ModelRootObjects(const Model& model, const GameObject* host);

}  // namespace mg
