/*
 * Fills the library from a data folder and answers lookups by kind and name. Load empties the
 * library, then reads the build list, the manifests, the model index with its aliases, and the
 * prefabs, returning false with the error filled at the first failure. Parsed assets pass through
 * Add into per-kind maps that own them, so the pointers given out last only as long as their
 * entries. Models differ: Load records just their paths, and FindModel parses and caches each one
 * when a lookup first needs it, including lookups of a model's clip through Find.
 */
#include "platform/assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/model/model.h"

namespace mg {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Reads a manifest: an object of name -> entry. A missing manifest is an empty one.
bool ReadManifest(const std::string& root, const std::string& file, json& out, DataError& err) {
    // Only an absent file counts as empty; one that exists but cannot be read or parsed goes on to
    // ReadJsonFile and fails the load.
    if (!fs::exists(root + "/" + file)) {
        out = json::object();
        return true;
    }
    if (!ReadJsonFile(root + "/" + file, file, out, err)) return false;
    if (!out.is_object()) {
        err = {file, "top level", "expected an object of name: entry"};
        return false;
    }
    return true;
}

// An optional text member of a manifest entry.
bool ReadText(const json& e, const char* key, std::string& out, std::string& place, std::string& problem) {
    auto it = e.find(key);
    if (it == e.end()) return true;
    if (!it->is_string()) {
        place += std::string(".") + key;
        problem = "expected a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// A required length in seconds; sounds and clips last at most ten minutes.
bool ReadLength(const json& e, float& out, std::string& place, std::string& problem) {
    auto it = e.find("length");
    // The end test must come first, because the iterator is dereferenced next. Both limits are
    // accepted: 0 and 600 pass, 600.5 does not.
    if (it == e.end() || !ReadFloat(*it, out) || out < 0 || out > 600) {
        place += ".length";
        problem = "expected a length in seconds, from 0 to 600";
        return false;
    }
    return true;
}

bool ReadTexture(AssetLibrary& lib, const std::string& name, const json& e, std::string& place, std::string& problem) {
    auto t = std::make_unique<Texture>();
    t->name = name;
    // Set before ReadText, which leaves it alone when the entry has no "pattern".
    t->pattern = "solid";
    if (!ReadText(e, "file", t->file, place, problem) || !ReadText(e, "pattern", t->pattern, place, problem))
        return false;
    if (e.contains("tint") && !ReadColorList(e["tint"], t->tint)) {
        place += ".tint";
        problem = "expected [r, g, b] or [r, g, b, a]";
        return false;
    }
    lib.Add(AssetKind::Texture, std::move(t));
    return true;
}

bool ReadMaterial(AssetLibrary& lib, const std::string& name, const json& e, std::string& place,
                  std::string& problem) {
    auto m = std::make_unique<Material>();
    m->name = name;
    if (e.contains("color") && !ReadColorList(e["color"], m->color)) {
        place += ".color";
        problem = "expected [r, g, b] or [r, g, b, a]";
        return false;
    }
    std::string texture;
    if (!ReadText(e, "texture", texture, place, problem)) return false;
    // Tests for the key rather than for a non-empty text, so a name that is present must resolve.
    // Without the key the material keeps its null texture.
    if (e.contains("texture")) {
        // The material keeps a plain pointer into the texture map, so the texture has to be loaded
        // already and must outlive the material.
        m->texture = lib.Get<Texture>(AssetKind::Texture, texture);
        if (!m->texture) {
            place += ".texture";
            problem = "no texture named \"" + texture + "\"";
            return false;
        }
    }
    lib.Add(AssetKind::Material, std::move(m));
    return true;
}

bool ReadSound(AssetLibrary& lib, const std::string& name, const json& e, std::string& place, std::string& problem) {
    auto c = std::make_unique<AudioClip>();
    c->name = name;
    if (!ReadLength(e, c->length, place, problem) || !ReadText(e, "synth", c->synth, place, problem)) return false;
    lib.Add(AssetKind::AudioClip, std::move(c));
    return true;
}

bool ReadClip(AssetLibrary& lib, const std::string& name, const json& e, std::string& place, std::string& problem) {
    auto c = std::make_unique<AnimClip>();
    c->name = name;
    if (!ReadLength(e, c->length, place, problem)) return false;
    if (auto t = e.find("tracks"); t != e.end()) {
        if (!t->is_object()) {
            place += ".tracks";
            problem = "expected an object of part paths";
            return false;
        }
        // Only the outer shape is checked here; what the tracks contain is copied unexamined.
        c->tracks = *t;
    } else {
        // A default json value is null, so this lets readers of `tracks` rely on an object in
        // clips from the manifest.
        c->tracks = json::object();
    }
    lib.Add(AssetKind::AnimClip, std::move(c));
    return true;
}

// The manifests in the order they are read (materials name textures).
struct Manifest {
    const char* file;
    bool (*read)(AssetLibrary&, const std::string& name, const json& entry, std::string& place, std::string& problem);
};
// Load walks this table from the top, so an entry whose reader looks up other assets must come
// after the manifest that supplies them.
constexpr Manifest kManifests[] = {
    {"textures.json", ReadTexture},
    {"materials.json", ReadMaterial},
    {"sounds.json", ReadSound},
    {"clips.json", ReadClip},
};

}  // namespace

// Defined here rather than in the header, where Model is only declared: destroying the
// unique_ptr<Model> values needs the complete type.
AssetLibrary::AssetLibrary() = default;
AssetLibrary::~AssetLibrary() = default;

bool AssetLibrary::Load(const std::string& root, DataError& err) {
    root_ = root;
    // Reloading destroys all earlier assets and cached models, so pointers obtained before the
    // call must not be used afterwards. A load that fails later does not bring the old contents
    // back.
    for (auto& m : assets_) m.clear();
    build_.clear();
    modelFiles_.clear();
    modelAliases_.clear();
    models_.clear();

    json build;
    if (!ReadJsonFile(root + "/build.json", "build.json", build, err)) return false;
    if (!build.is_object() || !build.contains("scenes") || !build["scenes"].is_array()) {
        err = {"build.json", "top level", "expected {\"scenes\": [{\"name\": ..., \"file\": ...}, ...]}"};
        return false;
    }
    for (std::size_t i = 0; i < build["scenes"].size(); ++i) {
        const json& e = build["scenes"][i];
        std::string place = "scenes[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("name") || !e.contains("file") || !e["name"].is_string() ||
            !e["file"].is_string()) {
            err = {"build.json", place, "expected {\"name\": text, \"file\": path}"};
            return false;
        }
        // The position in build_ is the scene's build index, so file order matters.
        build_.push_back({e["name"].get<std::string>(), e["file"].get<std::string>()});
    }

    for (const Manifest& m : kManifests) {
        json entries;
        if (!ReadManifest(root, m.file, entries, err)) return false;
        for (auto& [name, e] : entries.items()) {
            // The preset problem is for entries that are not objects: the && below then skips the
            // reader, and "cheese": 5 reports "expected an object" at "cheese". Readers overwrite
            // it with their own message.
            std::string place = name, problem = "expected an object";
            bool ok = false;
            try {
                ok = e.is_object() && m.read(*this, name, e, place, problem);
            } catch (const std::exception& ex) {  // a library error the checks above missed still names the entry
                problem = ex.what();
            }
            if (!ok) {
                err = {m.file, place, problem};
                return false;
            }
        }
    }

    // Models: every .glb file below models/, named by its path without the extension, read when first used; and
    // other names for them in models.json ({"cheese": "items/cheese"}).
    fs::path models = fs::path(root) / "models";
    if (fs::exists(models)) {
        for (auto& entry : fs::recursive_directory_iterator(models)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".glb") continue;
            fs::path rel = fs::relative(entry.path(), models);
            // Built before the next line, because replace_extension changes `rel` itself. For
            // items/cheese.glb the key is "items/cheese" and the value "models/items/cheese.glb".
            std::string file = "models/" + rel.generic_string();
            modelFiles_[rel.replace_extension().generic_string()] = file;
        }
    }
    json aliases;
    if (!ReadManifest(root, "models.json", aliases, err)) return false;
    for (auto& [name, e] : aliases.items()) {
        if (!e.is_string()) {
            err = {"models.json", name, "expected the name of a model file (\"items/cheese\")"};
            return false;
        }
        // The target must be a real model file, not another alias, which is why FindModel needs to
        // follow only one step.
        if (!modelFiles_.count(e.get<std::string>())) {
            err = {"models.json", name, "no model file models/" + e.get<std::string>() + ".glb"};
            return false;
        }
        modelAliases_[name] = e.get<std::string>();
    }

    // Prefabs: every JSON file below prefabs/, named by its path without the extension.
    fs::path prefabs = fs::path(root) / "prefabs";
    if (fs::exists(prefabs)) {
        std::vector<fs::path> files;
        for (auto& entry : fs::recursive_directory_iterator(prefabs))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
        // Directory iteration has no specified order; sorting makes the load order, and so which
        // broken prefab is reported first, repeatable.
        std::sort(files.begin(), files.end());
        for (auto& file : files) {
            auto p = std::make_unique<Prefab>();
            fs::path rel = fs::relative(file, prefabs);
            p->name = rel.replace_extension().generic_string();
            // The relative path is computed again because `rel` has already lost its extension.
            p->file = "prefabs/" + fs::relative(file, prefabs).generic_string();
            if (!ReadJsonFile(file.string(), p->file, p->data, err)) return false;
            if (!p->data.is_object()) {
                err = {p->file, "top level", "expected an object (the prefab's root object)"};
                return false;
            }
            Add(AssetKind::Prefab, std::move(p));
        }
    }
    return true;
}

// If two scenes share a name, the earlier one is returned.
int AssetLibrary::BuildIndexOf(const std::string& sceneName) const {
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == sceneName) return static_cast<int>(i);
    return -1;
}

const Asset* AssetLibrary::Find(AssetKind kind, const std::string& name) const {
    // The enum value is the array index, so a new AssetKind needs a matching slot in assets_.
    auto& m = assets_[static_cast<int>(kind)];
    auto it = m.find(name);
    if (it != m.end()) return it->second.get();
    // A model's clip: "MODEL/ANIMATION".
    if (kind == AssetKind::AnimClip) {
        // Splits at the last slash because model names may contain slashes themselves:
        // "items/cheese/spin" asks model "items/cheese" for clip "spin". A manifest clip with the
        // same full name was already returned above.
        auto slash = name.rfind('/');
        if (slash == std::string::npos) return nullptr;
        if (const Model* model = FindModel(name.substr(0, slash))) return model->Clip(name.substr(slash + 1));
    }
    return nullptr;
}

// Const for callers, yet a first lookup reads a file and writes the mutable cache. An alias takes
// precedence over a model file of the same name.
const Model* AssetLibrary::FindModel(const std::string& name) const {
    std::string canonical = name;
    if (auto a = modelAliases_.find(name); a != modelAliases_.end()) canonical = a->second;
    // Cached under the canonical name, so an alias and the name it stands for share one Model.
    if (auto it = models_.find(canonical); it != models_.end()) return it->second.get();
    auto f = modelFiles_.find(canonical);
    if (f == modelFiles_.end()) return nullptr;
    auto model = std::make_unique<Model>();
    model->name = canonical;
    DataError err;
    // The result is not tested: the model is cached either way, so a file that fails is not read
    // again at each lookup.
    ReadModelFile(root_ + "/" + f->second, f->second, *model, err);
    return models_.emplace(canonical, std::move(model)).first->second.get();
}

// The key is the asset's own name, so it must be set before the call. Adding a second asset of the
// same kind and name destroys the first, ending any pointers to it.
void AssetLibrary::Add(AssetKind kind, std::unique_ptr<Asset> a) {
    std::string name = a->name;
    assets_[static_cast<int>(kind)][name] = std::move(a);
}

// The live map, not a copy. Model clips that Find resolves through FindModel are not in it.
const std::map<std::string, std::unique_ptr<Asset>>& AssetLibrary::All(AssetKind kind) const {
    return assets_[static_cast<int>(kind)];
}

}  // namespace mg
