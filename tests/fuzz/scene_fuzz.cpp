// Fuzz target: the input as a scene file and as a prefab, loaded with the shipped prefabs and manifests; whatever
// loads runs three frames. The prefab is named "fuzz", so an input may contain itself.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/json_data.h"

namespace {

struct Fixture {
    mg::Engine engine;
    fuzz::ScratchDir dir;
    int sceneIndex = 0, prefabIndex = 0;

    Fixture() {
        fuzz::BootShipped(engine);
        // Two more scenes in the build list: the input itself, and a scene holding one instance of prefab "fuzz".
        dir.Write("prefab_scene.json", R"({"objects": [{"prefab": "fuzz", "name": "Fuzzed"}]})");
        auto build = engine.assets.build();
        const std::string rel = fuzz::fs::relative(dir.path(), engine.assets.root()).generic_string();
        sceneIndex = static_cast<int>(build.size());
        build.push_back({"Fuzz", rel + "/scene.json"});
        prefabIndex = static_cast<int>(build.size());
        build.push_back({"FuzzPrefab", rel + "/prefab_scene.json"});
        engine.assets.SetBuild(build);
    }

    void LoadAndRun(int index) {
        mg::DataError err;
        const bool loaded = engine.LoadSceneNow(index, err);
        if (std::getenv("MG_FUZZ_VERBOSE")) std::fprintf(stderr, "  %s\n", loaded ? "loaded" : err.Message().c_str());
        if (!loaded) return;
        for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
    }

    void Reset() {
        engine.NewScene("Empty");
        engine.Frame(1.0f / 60);
        engine.time.timeScale = 1;
        engine.journal.Clear();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture* f = new Fixture();  // kept for the whole run
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    f->dir.Write("scene.json", text);
    f->LoadAndRun(f->sceneIndex);
    f->Reset();

    nlohmann::json doc;
    mg::DataError err;
    if (mg::ParseJsonText(text, "prefabs/fuzz.json", doc, err) && doc.is_object()) {
        auto prefab = std::make_unique<mg::Prefab>();
        prefab->name = "fuzz";
        prefab->file = "prefabs/fuzz.json";
        prefab->data = std::move(doc);
        f->engine.assets.Add(mg::AssetKind::Prefab, std::move(prefab));
        f->LoadAndRun(f->prefabIndex);
        f->Reset();
    }
    return 0;
}
