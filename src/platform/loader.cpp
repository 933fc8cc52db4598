/*
 * Builds the live objects of a scene file or a prefab in two phases. BuildObject first recurses
 * through the JSON, creating objects and components and queuing field values in pending_;
 * ApplyPending then converts and sets those values, when every object a reference may name exists.
 * BuildFromJson and Instantiate are the ways in: they set err_ and scene_ and reset instances_,
 * which the steps below them rely on. A failing step reports through Fail and returns false or
 * null up to the entry point's level, where DiscardBuilt destroys what was built. The queue points
 * into the JSON, so the document must stay alive and unchanged until ApplyPending is done.
 */
#include "platform/loader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine.h"
#include "platform/model/model.h"
#include "platform/model/model_nodes.h"
#include "platform/render/mesh_renderer.h"

namespace mg {

using nlohmann::json;

namespace {

// Prefabs inside prefabs, and objects inside objects (children and prefab roots alike), counted along each path
// from the file's top: the loader recurses once per level.
constexpr int kMaxPrefabDepth = 16;
// Depth starts at 0 for a top-level object, so depths 0 to 127 are accepted. An instance uses a
// level of its own: at depth 5 its prefab's root is built at depth 6.
constexpr int kMaxObjectDepth = 128;

// Words for the "found ..." half of an error. The library keeps signed and unsigned integers as
// separate types, but both read as "an integer" to whoever edits the file.
std::string Describe(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a number";
        default: return "a value";
    }
}

// Returns -1 for anything but a hex digit, which ReadColor tests before combining two digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadColor(const json& j, Color& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float ch[4] = {1, 1, 1, 1};
        // Each step reads the two digits after position i, the first pair starting just past the
        // '#'. "#ff8000" gives 255, 128 and 0, so 1, about 0.502 and 0; with seven characters the
        // loop ends after i = 4 and alpha keeps its preset 1. Nine characters add a fourth pair
        // for alpha.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return false;
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    return ReadColorList(j, out);
}

// Adds the object's name to a place, since an index alone is hard to find in a long file:
// objects[2].components ("Car").
std::string ObjectPlace(const std::string& place, const GameObject* go) {
    return place + " (\"" + go->name + "\")";
}

}  // namespace

// Returns false in every case, so a bool step can write `return Fail(...)`; steps that return an
// object call it and then return null. While fields are applied instances_ is empty and Via adds
// nothing here; ApplyPending appends the stored text instead.
bool SceneLoader::Fail(const std::string& file, const std::string& place, const std::string& problem) {
    if (!err_) return false;
    *err_ = {file, place, problem + Via(nullptr)};  // inside a prefab: where its instance stands
    return false;
}

// Describes the chain of instances from the inside out, for example: (in the instance of "Wheel"
// at car.json: prefab root.children[0], in the instance of "Car" at level.json: objects[2]).
// `innermost` is for an instance already taken off the stack; with neither it nor a stack the
// result is empty.
std::string SceneLoader::Via(const Instance* innermost) const {
    std::string via;
    auto add = [&via](const Instance& i) {
        via += (via.empty() ? " (in the instance of \"" : ", in the instance of \"") + i.prefab + "\" at " + i.file +
               ": " + i.place;
    };
    if (innermost) add(*innermost);
    for (auto it = instances_.rbegin(); it != instances_.rend(); ++it) add(*it);
    return via.empty() ? via : via + ")";
}

// Undoes a failed build, the newest root first. The queue must go too: its entries hold raw
// pointers to components of the destroyed objects and to JSON that may be about to go away.
// shownModels_ is keyed by object pointers and is cleared for the same reason.
void SceneLoader::DiscardBuilt() {
    for (auto it = built_roots_.rbegin(); it != built_roots_.rend(); ++it) engine_.DestroyImmediate(*it);
    built_roots_.clear();
    shownModels_.clear();
    pending_.clear();
}

bool SceneLoader::Build(Scene& scene, DataError& err) {
    // Local to this call, yet the queue's pointers into it stay valid, because BuildFromJson
    // either applies or discards the queue before it returns.
    json doc;
    std::string path = engine_.assets.root() + "/" + scene.file;
    if (!ReadJsonFile(path, scene.file, doc, err)) return false;
    return BuildFromJson(scene, doc, scene.file, err);
}

bool SceneLoader::BuildFromJson(Scene& scene, const json& doc, const std::string& fileName, DataError& err) {
    err_ = &err;
    scene_ = &scene;
    // An exception skips the pop in BuildInstance, so entries of an earlier failed build may still
    // be here. Left in place, they would raise false "contains itself" errors and add wrong places
    // to messages.
    instances_.clear();
    try {
        return BuildRoots(doc, fileName);
    } catch (const std::exception& e) {
        // Every value is type-checked before it is read; this names the file should a check ever be missed.
        DiscardBuilt();
        return Fail(fileName, "", std::string("cannot read the file: ") + e.what());
    }
}

bool SceneLoader::BuildRoots(const json& doc, const std::string& fileName) {
    if (!doc.is_object()) return Fail(fileName, "top level", "expected an object with \"objects\"");
    // Unknown keys are errors rather than ignored, so a misspelt "objects" is named to the
    // designer. "name" and "comment" are accepted but not used here.
    for (auto& [key, v] : doc.items()) {
        if (key != "objects" && key != "name" && key != "comment")
            return Fail(fileName, "top level", "unknown key \"" + key + "\"");
    }
    auto it = doc.find("objects");
    if (it == doc.end() || !it->is_array()) return Fail(fileName, "top level", "expected a list \"objects\"");
    // A null root makes ResolvePath search the scene's roots, which is how paths written in a
    // scene file are meant.
    Context ctx{nullptr, fileName, {}};
    for (std::size_t i = 0; i < it->size(); ++i) {
        GameObject* go = BuildObject((*it)[i], nullptr, ctx, "objects[" + std::to_string(i) + "]", 0);
        if (!go) {
            DiscardBuilt();
            return false;
        }
    }
    if (!ApplyPending()) {
        DiscardBuilt();
        return false;
    }
    // The objects now stay in the scene. Forgetting them keeps a later DiscardBuilt on this loader
    // from destroying a scene that loaded well.
    built_roots_.clear();
    shownModels_.clear();
    return true;
}

GameObject* SceneLoader::Instantiate(Scene& scene, const Prefab& prefab, DataError& err) {
    err_ = &err;
    scene_ = &scene;
    instances_.clear();
    // A spec holding nothing but the prefab's name sends this through the same path as an instance
    // written in a scene file, with the same checks for cycles and depth. The prefab is looked up
    // again by that name in BuildInstance.
    json spec = json::object();
    spec["prefab"] = prefab.name;
    GameObject* go = nullptr;
    try {
        // Made while the game runs: the instance stands in the scene, not in a file.
        go = BuildObject(spec, nullptr, Context{nullptr, "scene \"" + scene.name + "\"", {}},
                         "made while the game runs", 0);
        if (go && !ApplyPending()) go = nullptr;
    } catch (const std::exception& e) {
        go = nullptr;
        Fail(prefab.file, "", std::string("cannot read the file: ") + e.what());
    }
    // Both kinds of failure, a refused step and an exception, meet here, so the caller gets either
    // a complete instance or null with nothing left in the queue.
    if (!go) {
        DiscardBuilt();
        return nullptr;
    }
    built_roots_.clear();
    shownModels_.clear();
    return go;
}

// An object of a scene or prefab file, built in steps: its keys checked, the object itself (a new one, or an
// instance of a prefab), the keys every object has, then what an instance changes and adds below its root.
GameObject* SceneLoader::BuildObject(const json& spec, GameObject* parent, const Context& ctx,
                                     const std::string& place, int depth) {
    // Checked before anything is created, so the later steps may take `spec` to be an object with
    // known keys.
    if (!CheckObjectSpec(spec, ctx, place, depth)) return nullptr;
    const bool instance = spec.contains("prefab");
    GameObject* go = instance ? BuildInstance(spec, parent, ctx, place, depth) : BuildPlain(spec, parent, ctx, place);
    if (!go) return nullptr;
    // BuildPlain has normally recorded a prefab's root already, when it was made without a parent.
    // The comparison prevents a second entry, which DiscardBuilt would destroy twice.
    if (instance && !parent && (built_roots_.empty() || built_roots_.back() != go)) built_roots_.push_back(go);
    if (!ApplyObjectKeys(go, spec, ctx, place, instance, depth)) return nullptr;
    // Overrides run before "add", so they cannot name a child that the same spec adds. They do run
    // after the instance's own components and children are in place.
    if (!ForEachInstanceChild(go, spec, "overrides", instance, "overrides belong to prefab instances",
                              "expected an object of component types", &SceneLoader::OverrideChild, ctx, place, depth))
        return nullptr;
    if (!ForEachInstanceChild(go, spec, "add", instance,
                              "add belongs to prefab instances (give the object components and children)",
                              "expected an object with \"components\" and/or \"children\"", &SceneLoader::AddToChild,
                              ctx, place, depth))
        return nullptr;
    return go;
}

bool SceneLoader::CheckObjectSpec(const json& spec, const Context& ctx, const std::string& place, int depth) {
    if (!spec.is_object()) return Fail(ctx.file, place, "expected an object, found " + Describe(spec));
    // Also bounds the recursion itself, since each level of objects goes through this check before
    // its children are built.
    if (depth >= kMaxObjectDepth)
        return Fail(ctx.file, place, "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    static const char* kKeys[] = {"name",     "tag",    "active",    "transform", "components",
                                  "children", "prefab", "overrides", "add",       "comment"};
    for (auto& [key, v] : spec.items()) {
        bool known = false;
        for (auto* k : kKeys) known = known || key == k;
        if (!known) return Fail(ctx.file, place, "unknown key \"" + key + "\"");
    }
    return true;
}

// Makes an empty object. The name is read here because the constructor takes it; for instances
// ApplyObjectKeys sets it later, over the name from the prefab. An object without a name is called
// "GameObject".
GameObject* SceneLoader::BuildPlain(const json& spec, GameObject* parent, const Context& ctx, const std::string& place) {
    std::string name = "GameObject";
    if (auto n = spec.find("name"); n != spec.end()) {
        if (!n->is_string()) {
            Fail(ctx.file, place + ".name", "expected a string, found " + Describe(*n));
            return nullptr;
        }
        name = n->get<std::string>();
    }
    auto owned = std::make_unique<GameObject>(name, &engine_);
    // The engine takes ownership on the next step, so the plain pointer is taken before the move.
    // The object enters the scene as a root and only then goes under its parent.
    GameObject* go = owned.get();
    engine_.AdoptRoot(*scene_, std::move(owned));
    // Only parentless objects are listed for DiscardBuilt.
    if (parent) go->SetParent(parent, false);
    else built_roots_.push_back(go);
    return go;
}

GameObject* SceneLoader::BuildInstance(const json& spec, GameObject* parent, const Context& ctx,
                                       const std::string& place, int depth) {
    // BuildObject comes here only when the key exists. That matters because reading a missing key
    // with [] on const JSON is undefined rather than null.
    if (!spec["prefab"].is_string()) {
        Fail(ctx.file, place + ".prefab", "expected a prefab name, found " + Describe(spec["prefab"]));
        return nullptr;
    }
    const std::string& name = spec["prefab"].get_ref<const std::string&>();
    auto* prefab = engine_.assets.Get<Prefab>(AssetKind::Prefab, name);
    if (!prefab) {
        Fail(ctx.file, place + ".prefab", "no prefab named \"" + name + "\"");
        return nullptr;
    }
    // A prefab already being built further up this path would contain itself without end.
    auto seen = std::find_if(instances_.begin(), instances_.end(), [&](const Instance& i) { return i.prefab == name; });
    // Tested before the depth limit, so a loop is reported as a loop. With A and B being built and
    // B asking for A, the message reads: "A" > "B" > "A".
    if (seen != instances_.end()) {
        std::string chain;
        for (auto it = seen; it != instances_.end(); ++it) chain += "\"" + it->prefab + "\" > ";
        Fail(ctx.file, place + ".prefab", "a prefab contains itself: " + chain + "\"" + name + "\"");
        return nullptr;
    }
    if (static_cast<int>(instances_.size()) >= kMaxPrefabDepth) {
        Fail(ctx.file, place + ".prefab",
             "prefabs nest deeper than " + std::to_string(kMaxPrefabDepth) + " levels (\"" + name + "\")");
        return nullptr;
    }
    // The prefab's own objects resolve their paths below the instance root.
    Instance here{name, ctx.file, place};
    instances_.push_back(here);
    // Marks where this prefab's entries begin. Those before it belong to the enclosing file or to
    // earlier instances and must keep the root they have, or the null that stands for the scene.
    const std::size_t firstPending = pending_.size();
    // The prefab's own data is built as an ordinary object, and may itself be an instance of
    // another prefab. The fresh context names the prefab's file, so errors point there and not at
    // the file holding the instance.
    GameObject* go = BuildObject(prefab->data, parent, Context{nullptr, prefab->file, {}}, "prefab root", depth + 1);
    instances_.pop_back();
    if (!go) return nullptr;
    // Paths inside the prefab were queued with a null root while it was built; bind them to this instance.
    // Only those queued since it began: every earlier instance bound its own, and looking at the whole queue
    // for each instance made a level of many copies load in quadratic time.
    for (std::size_t i = firstPending; i < pending_.size(); ++i) {
        PendingField& p = pending_[i];
        // Instances nested in this prefab have bound their entries already, so a root that is set
        // is left alone. The instance was popped above, which is why it is passed to Via
        // separately; the text is stored now because the stack will be gone when fields are
        // applied.
        if (!p.ctx.root && p.ctx.file == prefab->file) {
            p.ctx.root = go;
            p.ctx.via = Via(&here);
        }
    }
    return go;
}

// `overrides` and `add` alike: an object of child paths below the instance root, each with an object of its own.
bool SceneLoader::ForEachInstanceChild(GameObject* go, const json& spec, const char* key, bool instance,
                                       const char* notInstance, const char* notObject, ChildStep step,
                                       const Context& ctx, const std::string& place, int depth) {
    // A missing key is fine for any object, while a key on an object that is not an instance is an
    // error, even if its value is empty.
    auto it = spec.find(key);
    if (it == spec.end()) return true;
    const std::string kplace = place + "." + key;
    if (!instance) return Fail(ctx.file, kplace, notInstance);
    if (!it->is_object()) return Fail(ctx.file, kplace, "expected an object of child paths");
    for (auto& [path, value] : it->items()) {
        std::string cplace = kplace + "[\"" + path + "\"]";
        GameObject* target = go->Find(path);
        if (!target) return Fail(ctx.file, cplace, "the prefab has no child \"" + path + "\"");
        if (!value.is_object()) return Fail(ctx.file, cplace, notObject);
        // The step receives the depth of the instance's spec, not that of the target, because the
        // limit guards the loader's recursion and this call is one level below the spec however
        // deep the target lies.
        if (!(this->*step)(target, value, ctx, cplace, depth)) return false;
    }
    return true;
}

bool SceneLoader::OverrideChild(GameObject* target, const json& comps, const Context& ctx, const std::string& oplace,
                                int /*depth*/) {
    for (auto& [typeName, fields] : comps.items()) {
        // Besides components, an override may move a child or switch it on or off.
        if (typeName == "transform") {
            if (!ApplyTransform(target, fields, ctx, oplace + ".transform")) return false;
            continue;
        }
        if (typeName == "active") {
            if (!fields.is_boolean())
                return Fail(ctx.file, oplace + ".active", "expected true or false, found " + Describe(fields));
            target->activeSelf_ = fields.get<bool>();
            continue;
        }
        Behaviour* c = target->GetComponent(std::string_view(typeName));
        if (!c) return Fail(ctx.file, oplace, "no component " + typeName + " on \"" + target->name + "\"");
        // Queued after the prefab's own values for the same component, so the override is applied
        // later and wins. The prefab's value is still converted first and must be valid even when
        // it is overridden.
        if (!QueueFields(c, fields, ctx, oplace + "." + typeName)) return false;
    }
    return true;
}

// Components and children for an object inside the instance; their paths resolve like the instance's own.
bool SceneLoader::AddToChild(GameObject* target, const json& parts, const Context& ctx, const std::string& aplace,
                             int depth) {
    // Only these keys are allowed, so a name, tag or transform meant for the target is refused
    // here rather than dropped.
    for (auto& [key, v] : parts.items())
        if (key != "components" && key != "children" && key != "comment")
            return Fail(ctx.file, aplace, "unknown key \"" + key + "\" (components, children)");
    if (auto c = parts.find("components"); c != parts.end())
        if (!AddComponents(target, *c, ctx, aplace + ".components")) return false;
    if (auto ch = parts.find("children"); ch != parts.end()) {
        if (!ch->is_array()) return Fail(ctx.file, aplace + ".children", "expected a list of objects");
        for (std::size_t i = 0; i < ch->size(); ++i)
            if (!BuildObject((*ch)[i], target, ctx, aplace + ".children[" + std::to_string(i) + "]", depth + 1))
                return false;
    }
    return true;
}

// Keys that are absent leave their part as it was, so an override giving only "position" keeps the
// scale and rotation set by the prefab.
bool SceneLoader::ApplyTransform(GameObject* go, const json& t, const Context& ctx, const std::string& place) {
    if (!t.is_object()) return Fail(ctx.file, place, "expected an object");
    for (auto& [key, v] : t.items()) {
        std::string tplace = place + "." + key;
        if (key == "position") {
            if (!ReadVec3(v, go->localPosition)) return Fail(ctx.file, tplace, "expected [x, y, z]");
        } else if (key == "scale") {
            if (!ReadVec3(v, go->localScale)) return Fail(ctx.file, tplace, "expected [x, y, z]");
        } else if (key == "rotation") {
            Vec3 e;
            // The length decides the meaning: three numbers are Euler angles in degrees, four are
            // a quaternion in x, y, z, w order. [0, 90, 0] takes the first branch and [0, 0, 0, 1]
            // the second.
            if (ReadVec3(v, e)) {
                go->localRotation = Quat::Euler(e);
            } else if (float q[4]; v.is_array() && v.size() == 4 && ReadFloat(v[0], q[0]) && ReadFloat(v[1], q[1]) &&
                                   ReadFloat(v[2], q[2]) && ReadFloat(v[3], q[3])) {
                go->localRotation = {q[0], q[1], q[2], q[3]};
            } else {
                return Fail(ctx.file, tplace, "expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
            }
        } else {
            return Fail(ctx.file, tplace, "unknown transform key (position, rotation, scale)");
        }
    }
    return true;
}

// For an instance this runs twice on the same root: first with the prefab's data, inside
// BuildInstance, then with the instance's spec. The second pass therefore replaces name, tag,
// active and the given transform parts, while its components and children are added to those of
// the prefab.
bool SceneLoader::ApplyObjectKeys(GameObject* go, const json& spec, const Context& ctx, const std::string& place,
                                  bool instance, int depth) {
    if (instance) {
        if (auto n = spec.find("name"); n != spec.end()) {
            if (!n->is_string()) return Fail(ctx.file, place + ".name", "expected a string, found " + Describe(*n));
            go->name = n->get<std::string>();
        }
    }
    if (auto t = spec.find("tag"); t != spec.end()) {
        if (!t->is_string()) return Fail(ctx.file, place + ".tag", "expected a string, found " + Describe(*t));
        go->SetTag(t->get<std::string>());
    }
    if (auto a = spec.find("active"); a != spec.end()) {
        if (!a->is_boolean()) return Fail(ctx.file, place + ".active", "expected true or false, found " + Describe(*a));
        go->activeSelf_ = a->get<bool>();
    }
    if (auto t = spec.find("transform"); t != spec.end())
        if (!ApplyTransform(go, *t, ctx, place + ".transform")) return false;
    if (auto c = spec.find("components"); c != spec.end()) {
        if (!AddComponents(go, *c, ctx, place + ".components")) return false;
    }
    if (auto ch = spec.find("children"); ch != spec.end()) {
        if (!ch->is_array()) return Fail(ctx.file, place + ".children", "expected a list of objects");
        // Children are built with the same context as their parent, so their paths resolve in the
        // same file or instance.
        for (std::size_t i = 0; i < ch->size(); ++i) {
            if (!BuildObject((*ch)[i], go, ctx, place + ".children[" + std::to_string(i) + "]", depth + 1)) return false;
        }
    }
    return true;
}

bool SceneLoader::AddComponents(GameObject* go, const json& list, const Context& ctx, const std::string& place) {
    if (!list.is_array()) return Fail(ctx.file, place, "expected a list of components");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& spec = list[i];
        std::string cplace = ObjectPlace(place, go) + "[" + std::to_string(i) + "]";
        if (!spec.is_object()) return Fail(ctx.file, cplace, "expected a component object with \"type\"");
        auto t = spec.find("type");
        if (t == spec.end() || !t->is_string()) return Fail(ctx.file, cplace, "expected \"type\": a component type name");
        const std::string& typeName = t->get_ref<const std::string&>();
        const TypeInfo* type = Registry::Get().Find(std::string_view(typeName));
        if (!type) return Fail(ctx.file, cplace, "unknown component type \"" + typeName + "\"");
        Behaviour* c = go->AddComponent(*type);
        // Done now rather than with the queued fields, because overrides look up their child paths
        // during the build and may name a node of the model. The "mesh" field itself is still
        // queued below like any other.
        if (dynamic_cast<MeshRenderer*>(c) && spec.contains("mesh")) ShowModel(go, spec["mesh"]);
        if (auto e = spec.find("enabled"); e != spec.end()) {
            if (!e->is_boolean()) return Fail(ctx.file, cplace + ".enabled", "expected true or false");
            c->SetEnabled(e->get<bool>());
        }
        // Field values are applied once every object exists, so references may point anywhere in the file.
        for (auto& [key, v] : spec.items()) {
            if (key == "type" || key == "enabled" || key == "comment") continue;
            const FieldInfo* f = type->Field(key);
            if (!f) return Fail(ctx.file, cplace + "." + typeName, "unknown field \"" + key + "\"");
            // The context is copied into the entry, which lets BuildInstance fill in its root
            // later. The value is kept as a pointer into the document.
            pending_.push_back({c, f, &v, ctx, cplace + "." + typeName + "." + key});
        }
    }
    return true;
}

// The override counterpart of the field loop in AddComponents, for a component that already
// exists. "enabled" belongs to the component itself, not to its declared fields, so it is set
// directly.
bool SceneLoader::QueueFields(Behaviour* c, const json& fields, const Context& ctx, const std::string& place) {
    if (!fields.is_object()) return Fail(ctx.file, place, "expected an object of field values");
    for (auto& [key, v] : fields.items()) {
        if (key == "enabled") {
            if (!v.is_boolean()) return Fail(ctx.file, place + ".enabled", "expected true or false");
            c->SetEnabled(v.get<bool>());
            continue;
        }
        const FieldInfo* f = c->type().Field(key);
        if (!f) return Fail(ctx.file, place, "unknown field \"" + key + "\"");
        // Replaces the model's nodes before the next child path is looked up, so overrides that
        // follow see the nodes of the new model.
        if (key == "mesh" && dynamic_cast<MeshRenderer*>(c)) ShowModel(c->gameObject(), v);
        pending_.push_back({c, f, &v, ctx, place + "." + key});
    }
    return true;
}

// A MeshRenderer naming a model gets the model's nodes as children at once, so that the paths of overrides and
// references in the same file reach them; an override naming another model replaces them.
void SceneLoader::ShowModel(GameObject* go, const json& mesh) {
    if (!mesh.is_string()) return;  // the field's own check reports it
    // The old nodes go before the new name is looked up, so an object switched to an unknown or
    // broken model ends up with no model nodes. Forgetting the entry keeps them from being
    // destroyed again by a further override.
    if (auto it = shownModels_.find(go); it != shownModels_.end()) {
        for (GameObject* old : ModelRootObjects(*it->second, go)) engine_.DestroyImmediate(old);
        shownModels_.erase(it);
    }
    const Model* model = engine_.assets.FindModel(mesh.get<std::string>());
    if (!model) return;
    if (model->broken) {
        // Logged once per model, however many objects use it, and not counted as a load failure:
        // the object simply gets no nodes.
        if (!model->reported) engine_.device.Log(LogLevel::Error, "refused model " + model->error.Message());
        model->reported = true;
        return;
    }
    // The callback makes each node an ordinary scene object under the parent it is given. These
    // nodes always have a parent, so they need no entry in built_roots_.
    BuildModelNodes(*model, go, [this](const std::string& name, GameObject* parent) {
        auto owned = std::make_unique<GameObject>(name, &engine_);
        GameObject* o = owned.get();
        engine_.AdoptRoot(*scene_, std::move(owned));
        o->SetParent(parent, false);
        return o;
    });
    shownModels_[go] = model;
}

// Applies the queue in the order it was filled, which is what lets overrides replace prefab
// values. It stops at the first failure and leaves the queue as it is; the callers then clear it
// through DiscardBuilt.
bool SceneLoader::ApplyPending() {
    for (auto& p : pending_)
        if (!ApplyField(p)) {
            if (err_) err_->problem += p.ctx.via;  // a field of a prefab's object: where its instance stands
            return false;
        }
    pending_.clear();
    return true;
}

GameObject* SceneLoader::ResolvePath(const Context& ctx, const std::string& path) const {
    // Inside a prefab instance a path never leaves that instance, so two copies of one prefab each
    // refer to their own children.
    if (ctx.root) return ctx.root->Find(path);
    if (path.empty()) return nullptr;
    auto slash = path.find('/');
    // "Car/Door/Handle" splits into "Car" and "Door/Handle"; a plain "Car" leaves the rest empty.
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    // Root names need not be unique. If the first root with the name lacks the rest of the path,
    // the search goes on to the next one of that name.
    for (auto* r : scene_->roots())
        if (r->name == first)
            if (auto* found = r->Find(rest)) return found;
    return nullptr;
}

// Turns one JSON value into the type its field declares, without touching the component;
// ApplyField does the setting. `place` is separate from the entry's own place so that a list can
// name the element at fault.
bool SceneLoader::Convert(const PendingField& p, const json& j, Value& out, const std::string& place) {
    const FieldInfo& f = *p.field;
    auto wrong = [&](const std::string& expected) { return Fail(p.ctx.file, place, "expected " + expected + ", found " + Describe(j)); };
    switch (f.type) {
        case FieldType::Bool:
            if (!j.is_boolean()) return wrong("true or false");
            out = j.get<bool>();
            return true;
        case FieldType::Int:
        {
            // Two different messages: 2.5 is "expected an integer", while 3e10 is whole, passes
            // this test and is then refused by ReadInt with the allowed range. 2.0 is accepted as
            // 2.
            if (!j.is_number() || (j.is_number_float() && std::floor(j.get<double>()) != j.get<double>()))
                return wrong("an integer");
            int i;
            if (!ReadInt(j, i)) return Fail(p.ctx.file, place, "expected an integer from -2147483648 to 2147483647");
            out = i;
            return true;
        }
        case FieldType::Float: {
            if (!j.is_number()) return wrong("a number");
            float x;
            if (!ReadFloat(j, x)) return Fail(p.ctx.file, place, "the number is beyond the range of this field");
            out = x;
            return true;
        }
        case FieldType::String:
            if (!j.is_string()) return wrong("a string");
            out = j.get<std::string>();
            return true;
        case FieldType::Vec3: {
            Vec3 v;
            if (!ReadVec3(j, v)) return wrong("[x, y, z]");
            out = v;
            return true;
        }
        case FieldType::Color: {
            Color c;
            if (!ReadColor(j, c)) return wrong("a colour [r, g, b, a] or \"#rrggbb\"");
            out = c;
            return true;
        }
        case FieldType::Object:
        case FieldType::Component: {
            // An explicit null clears the reference, which lets an override remove one the prefab
            // has set.
            if (j.is_null()) {
                out = std::monostate{};
                return true;
            }
            if (!j.is_string()) return wrong("an object path");
            const std::string& path = j.get_ref<const std::string&>();
            GameObject* go = ResolvePath(p.ctx, path);
            if (!go) return Fail(p.ctx.file, place, "dangling reference: no object at \"" + path + "\"");
            if (f.type == FieldType::Object) {
                out = go;
                return true;
            }
            // The path names an object, and the field's own lookup picks the component on it. The
            // registry is consulted only on failure, for the type's name in the message.
            Behaviour* c = f.findOn(go);
            if (!c) {
                const TypeInfo* t = Registry::Get().Find(f.componentType);
                return Fail(p.ctx.file, place, "dangling reference: \"" + path + "\" has no " +
                                                   (t ? t->name : std::string("such")) + " component");
            }
            out = c;
            return true;
        }
        case FieldType::Asset: {
            if (j.is_null()) {
                out = std::monostate{};
                return true;
            }
            if (!j.is_string()) return wrong(std::string("a ") + AssetKindName(f.assetKind) + " name");
            const std::string& name = j.get_ref<const std::string&>();
            const Asset* a = engine_.assets.Find(f.assetKind, name);
            if (!a) return Fail(p.ctx.file, place, std::string("dangling reference: no ") + AssetKindName(f.assetKind) +
                                                       " named \"" + name + "\"");
            out = a;
            return true;
        }
        // Bindings are lists of small objects and are handled wholly in ApplyField, so one that
        // arrives here is refused.
        case FieldType::Binding: break;
    }
    return Fail(p.ctx.file, place, "this field cannot be set from a file");
}

bool SceneLoader::ApplyField(const PendingField& p) {
    const FieldInfo& f = *p.field;
    const json& j = *p.value;
    if (f.type == FieldType::Binding) {
        if (!j.is_array()) return Fail(p.ctx.file, p.place, "expected a list of bindings");
        auto* list = f.bindings(p.component);
        // The file's list replaces the current one, so an override's bindings do not pile up on
        // those of the prefab.
        list->clear();
        for (std::size_t i = 0; i < j.size(); ++i) {
            const json& b = j[i];
            std::string bplace = p.place + "[" + std::to_string(i) + "]";
            // The order matters: both keys are known to exist before [] reads them from const
            // JSON.
            if (!b.is_object() || !b.contains("target") || !b.contains("op") || !b["target"].is_string() ||
                !b["op"].is_string())
                return Fail(p.ctx.file, bplace, "expected {\"target\": path, \"op\": name, \"arg\": integer}");
            Binding bind;
            const std::string& path = b["target"].get_ref<const std::string&>();
            bind.target = ResolvePath(p.ctx, path);
            if (!bind.target) return Fail(p.ctx.file, bplace, "dangling reference: no object at \"" + path + "\"");
            bind.op = b["op"].get<std::string>();
            // The operation may come from any component on the target. Checking it now turns a
            // misspelt name into a load error instead of a surprise when the binding is used.
            bool declared = false;
            for (auto& c : bind.target->components()) declared = declared || c->type().Op(bind.op);
            if (!declared)
                return Fail(p.ctx.file, bplace, "no component on \"" + path + "\" has an operation " + bind.op);
            if (auto a = b.find("arg"); a != b.end()) {
                // Stricter than an Int field: the type test refuses 2.0 here, though ReadInt alone
                // would take it. Without "arg" hasArg is not set here.
                if (!a->is_number_integer() || !ReadInt(*a, bind.arg))
                    return Fail(p.ctx.file, bplace + ".arg", "expected an integer from -2147483648 to 2147483647");
                bind.hasArg = true;
            }
            list->push_back(bind);
        }
        return true;
    }
    if (f.isList) {
        if (!j.is_array()) return Fail(p.ctx.file, p.place, "expected a list, found " + Describe(j));
        // Sized to the file's list before any element is set, so setAt has a slot for each index
        // and a shorter override leaves no old elements at the end.
        f.resize(p.component, j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            Value v;
            std::string iplace = p.place + "[" + std::to_string(i) + "]";
            if (!Convert(p, j[i], v, iplace)) return false;
            if (!f.setAt(p.component, i, v)) return Fail(p.ctx.file, iplace, "value does not fit this field");
        }
        return true;
    }
    Value v;
    if (!Convert(p, j, v, p.place)) return false;
    if (!f.set(p.component, v)) return Fail(p.ctx.file, p.place, "value does not fit this field");
    return true;
}

}  // namespace mg
