// Builds scene objects from scene and prefab files: objects with their transform, children and components, field
// values, references to objects and components by path and to assets by name. A broken file is refused with a
// DataError naming the file, the place and the problem; nothing of it enters the running game.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets.h"

namespace mg {

class Engine;
class Scene;
class GameObject;
class Behaviour;
struct FieldInfo;

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    // Reads scene.file (relative to the asset root) and builds its objects into `scene`, not yet placed.
    bool Build(Scene& scene, DataError& err);
    // Builds scene objects from already parsed JSON, as if read from `fileName`.
    bool BuildFromJson(Scene& scene, const nlohmann::json& doc, const std::string& fileName, DataError& err);
    // Builds one instance of a prefab as a new root of `scene`, not yet placed; nullptr on error.
    GameObject* Instantiate(Scene& scene, const Prefab& prefab, DataError& err);

private:
    struct Context {
        GameObject* root = nullptr;  // paths resolve below this object; null: from the scene's roots
        std::string file;
        std::string via;  // for a prefab's object: the instances it stands in, for error messages
    };
    struct PendingField {
        Behaviour* component;
        const FieldInfo* field;
        const nlohmann::json* value;
        Context ctx;
        std::string place;
    };

    bool BuildRoots(const nlohmann::json& doc, const std::string& fileName);
    GameObject* BuildObject(const nlohmann::json& spec, GameObject* parent, const Context& ctx,
                            const std::string& place, int depth);
    // The steps of BuildObject.
    bool CheckObjectSpec(const nlohmann::json& spec, const Context& ctx, const std::string& place, int depth);
    GameObject* BuildPlain(const nlohmann::json& spec, GameObject* parent, const Context& ctx, const std::string& place);
    GameObject* BuildInstance(const nlohmann::json& spec, GameObject* parent, const Context& ctx,
                              const std::string& place, int depth);
    using ChildStep = bool (SceneLoader::*)(GameObject* target, const nlohmann::json& value, const Context& ctx,
                                            const std::string& place, int depth);
    bool ForEachInstanceChild(GameObject* go, const nlohmann::json& spec, const char* key, bool instance,
                              const char* notInstance, const char* notObject, ChildStep step, const Context& ctx,
                              const std::string& place, int depth);
    bool OverrideChild(GameObject* target, const nlohmann::json& comps, const Context& ctx, const std::string& place,
                       int depth);
    bool AddToChild(GameObject* target, const nlohmann::json& parts, const Context& ctx, const std::string& place,
                    int depth);
    bool ApplyObjectKeys(GameObject* go, const nlohmann::json& spec, const Context& ctx, const std::string& place,
                         bool instance, int depth);
    bool ApplyTransform(GameObject* go, const nlohmann::json& t, const Context& ctx, const std::string& place);
    bool AddComponents(GameObject* go, const nlohmann::json& list, const Context& ctx, const std::string& place);
    bool QueueFields(Behaviour* c, const nlohmann::json& fields, const Context& ctx, const std::string& place);
    bool ApplyPending();
    bool ApplyField(const PendingField& p);
    bool Convert(const PendingField& p, const nlohmann::json& j, Value& out, const std::string& place);
    GameObject* ResolvePath(const Context& ctx, const std::string& path) const;
    bool Fail(const std::string& file, const std::string& place, const std::string& problem);
    void DiscardBuilt();
    void ShowModel(GameObject* go, const nlohmann::json& mesh);

    // The prefab instances being built, outermost first, so an error inside a prefab also says where its instance
    // stands in the scene.
    struct Instance {
        std::string prefab;
        std::string file;  // the file holding the instance
        std::string place;
    };
    std::vector<Instance> instances_;
    // " (in the instance of "P" at FILE: PLACE, in the instance of ...)" from `innermost` out through instances_.
    std::string Via(const Instance* innermost) const;

    Engine& engine_;
    Scene* scene_ = nullptr;
    std::vector<PendingField> pending_;
    std::vector<GameObject*> built_roots_;
    std::map<GameObject*, const struct Model*> shownModels_;  // whose model nodes this load built
    DataError* err_ = nullptr;
};

}  // namespace mg
