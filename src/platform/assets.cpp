#include "platform/assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/model/model.h"

namespace mg {

using nlohmann::json;
namespace fs = std::filesystem;

std::string DataError::Message() const {
    std::string m = file;
    if (!place.empty()) m += ": " + place;
    return m + ": " + problem;
}

bool ReadJsonFile(const std::string& path, const std::string& shownName, json& out, DataError& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err = {shownName, "", "cannot read the file"};
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    try {
        out = json::parse(text);
    } catch (const json::parse_error& e) {
        // Turn the byte offset into a line and column for the designer.
        std::size_t byte = e.byte == 0 ? 0 : e.byte - 1;
        int line = 1, col = 1;
        for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        std::string what = e.what();
        auto pos = what.find("parse error");
        if (auto colon = what.find(": ", pos == std::string::npos ? 0 : pos); colon != std::string::npos)
            what = what.substr(colon + 2);
        err = {shownName, "line " + std::to_string(line) + ", column " + std::to_string(col), "invalid JSON: " + what};
        return false;
    }
    return true;
}

namespace {

bool ReadColor(const json& j, Color& c) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
}

// Reads a manifest: an object of name -> entry. A missing manifest is an empty one.
bool ReadManifest(const std::string& root, const std::string& file, json& out, DataError& err) {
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

}  // namespace

AssetLibrary::AssetLibrary() = default;
AssetLibrary::~AssetLibrary() = default;

bool AssetLibrary::Load(const std::string& root, DataError& err) {
    root_ = root;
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
        build_.push_back({e["name"].get<std::string>(), e["file"].get<std::string>()});
    }

    json textures, materials, sounds, clips;
    if (!ReadManifest(root, "textures.json", textures, err)) return false;
    for (auto& [name, e] : textures.items()) {
        auto t = std::make_unique<Texture>();
        t->name = name;
        if (!e.is_object()) {
            err = {"textures.json", name, "expected an object"};
            return false;
        }
        t->file = e.value("file", "");
        t->pattern = e.value("pattern", "solid");
        if (e.contains("tint") && !ReadColor(e["tint"], t->tint)) {
            err = {"textures.json", name + ".tint", "expected [r, g, b] or [r, g, b, a]"};
            return false;
        }
        Add(AssetKind::Texture, std::move(t));
    }

    if (!ReadManifest(root, "materials.json", materials, err)) return false;
    for (auto& [name, e] : materials.items()) {
        auto m = std::make_unique<Material>();
        m->name = name;
        if (!e.is_object()) {
            err = {"materials.json", name, "expected an object"};
            return false;
        }
        if (e.contains("color") && !ReadColor(e["color"], m->color)) {
            err = {"materials.json", name + ".color", "expected [r, g, b] or [r, g, b, a]"};
            return false;
        }
        if (e.contains("texture")) {
            if (!e["texture"].is_string()) {
                err = {"materials.json", name + ".texture", "expected a texture name"};
                return false;
            }
            m->texture = Get<Texture>(AssetKind::Texture, e["texture"].get<std::string>());
            if (!m->texture) {
                err = {"materials.json", name + ".texture", "no texture named \"" + e["texture"].get<std::string>() + "\""};
                return false;
            }
        }
        Add(AssetKind::Material, std::move(m));
    }

    if (!ReadManifest(root, "sounds.json", sounds, err)) return false;
    for (auto& [name, e] : sounds.items()) {
        auto c = std::make_unique<AudioClip>();
        c->name = name;
        if (!e.is_object() || !e.contains("length") || !e["length"].is_number()) {
            err = {"sounds.json", name, "expected {\"length\": seconds, \"synth\": recipe}"};
            return false;
        }
        c->length = e["length"].get<float>();
        c->synth = e.value("synth", "");
        Add(AssetKind::AudioClip, std::move(c));
    }

    if (!ReadManifest(root, "clips.json", clips, err)) return false;
    for (auto& [name, e] : clips.items()) {
        auto c = std::make_unique<AnimClip>();
        c->name = name;
        if (!e.is_object() || !e.contains("length") || !e["length"].is_number()) {
            err = {"clips.json", name, "expected {\"length\": seconds, \"tracks\": {...}}"};
            return false;
        }
        c->length = e["length"].get<float>();
        c->tracks = e.value("tracks", json::object());
        Add(AssetKind::AnimClip, std::move(c));
    }

    // Models: every .glb file below models/, named by its path without the extension, read when first used; and
    // other names for them in models.json ({"cheese": "items/cheese"}).
    fs::path models = fs::path(root) / "models";
    if (fs::exists(models)) {
        for (auto& entry : fs::recursive_directory_iterator(models)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".glb") continue;
            fs::path rel = fs::relative(entry.path(), models);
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
        std::sort(files.begin(), files.end());
        for (auto& file : files) {
            auto p = std::make_unique<Prefab>();
            fs::path rel = fs::relative(file, prefabs);
            p->name = rel.replace_extension().generic_string();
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

int AssetLibrary::BuildIndexOf(const std::string& sceneName) const {
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i].name == sceneName) return static_cast<int>(i);
    return -1;
}

const Asset* AssetLibrary::Find(AssetKind kind, const std::string& name) const {
    auto& m = assets_[static_cast<int>(kind)];
    auto it = m.find(name);
    if (it != m.end()) return it->second.get();
    // A model's clip: "MODEL/ANIMATION".
    if (kind == AssetKind::AnimClip) {
        auto slash = name.rfind('/');
        if (slash == std::string::npos) return nullptr;
        if (const Model* model = FindModel(name.substr(0, slash))) return model->Clip(name.substr(slash + 1));
    }
    return nullptr;
}

bool AssetLibrary::HasModelFile(const std::string& name) const {
    return modelFiles_.count(name) || modelAliases_.count(name);
}

const Model* AssetLibrary::FindModel(const std::string& name) const {
    std::string canonical = name;
    if (auto a = modelAliases_.find(name); a != modelAliases_.end()) canonical = a->second;
    if (auto it = models_.find(canonical); it != models_.end()) return it->second.get();
    auto f = modelFiles_.find(canonical);
    if (f == modelFiles_.end()) return nullptr;
    auto model = std::make_unique<Model>();
    model->name = canonical;
    DataError err;
    ReadModelFile(root_ + "/" + f->second, f->second, *model, err);
    return models_.emplace(canonical, std::move(model)).first->second.get();
}

void AssetLibrary::AddModel(std::unique_ptr<Model> m) {
    std::string name = m->name;
    models_[name] = std::move(m);
}

void AssetLibrary::Add(AssetKind kind, std::unique_ptr<Asset> a) {
    std::string name = a->name;
    assets_[static_cast<int>(kind)][name] = std::move(a);
}

const std::map<std::string, std::unique_ptr<Asset>>& AssetLibrary::All(AssetKind kind) const {
    return assets_[static_cast<int>(kind)];
}

}  // namespace mg
