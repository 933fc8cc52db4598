// Assets named by scene files: materials, sounds, textures, animation clips and prefabs, read from the asset
// manifests of the data folder; and the build list of scenes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json_data.h"
#include "platform/math.h"
#include "platform/reflect.h"

namespace mg {

struct Asset {
    std::string name;
    virtual ~Asset() = default;
};

struct Texture : Asset {
    std::string file;       // image file under assets/, or empty for a generated pattern
    std::string pattern;    // generated look: "solid", "checker", "noise", "stripes", ...
    Color tint;
};

struct Material : Asset {
    Color color;
    const Texture* texture = nullptr;
};

struct AudioClip : Asset {
    float length = 0;   // seconds
    std::string synth;  // how the sound is made: a recipe the audio output understands
};

struct ClipTrack;

struct AnimClip : Asset {
    float length = 0;
    nlohmann::json tracks;  // keyframe tracks by child part, read by the animation system
    // A model's clip ("mouse/walk") comes with its tracks read already; they address the model's nodes below the
    // first object under the animated one whose MeshRenderer shows `model`, and its state on an Animation goes by
    // `stateName` ("walk").
    std::shared_ptr<const std::vector<ClipTrack>> readTracks;
    std::string model;
    std::string stateName;
    const std::string& StateName() const { return stateName.empty() ? name : stateName; }
};

struct Model;

struct Prefab : Asset {
    std::string file;
    nlohmann::json data;
};

struct BuildEntry {
    std::string name;
    std::string file;  // relative to assets/
};

class AssetLibrary {
public:
    AssetLibrary();
    ~AssetLibrary();
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    // Reads build.json, the manifests and every prefab below `root`. False with `err` on the first broken file.
    bool Load(const std::string& root, DataError& err);

    const std::string& root() const { return root_; }
    const std::vector<BuildEntry>& build() const { return build_; }
    int BuildIndexOf(const std::string& sceneName) const;  // -1 when absent

    const Asset* Find(AssetKind kind, const std::string& name) const;
    template <class T> const T* Get(AssetKind kind, const std::string& name) const {
        return dynamic_cast<const T*>(Find(kind, name));
    }
    // Adds or replaces an asset (tests and generated content).
    void Add(AssetKind kind, std::unique_ptr<Asset> a);
    const std::map<std::string, std::unique_ptr<Asset>>& All(AssetKind kind) const;
    void SetBuild(std::vector<BuildEntry> b) { build_ = std::move(b); }

    // A model by name or alias, read from its file on first use; null when no file has the name. A broken file
    // gives a model marked broken (drawn as a placeholder) with the error.
    const Model* FindModel(const std::string& name) const;

private:
    std::string root_;
    std::vector<BuildEntry> build_;
    std::map<std::string, std::unique_ptr<Asset>> assets_[5];
    std::map<std::string, std::string> modelFiles_;    // name -> file below root
    std::map<std::string, std::string> modelAliases_;  // models.json: alias -> name
    mutable std::map<std::string, std::unique_ptr<Model>> models_;
};

}  // namespace mg
