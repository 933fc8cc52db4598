// Benchmarks of scenes: loading every scene of the game's build list (goal: a level scene under 20 ms), reloading
// one over itself (what a level restart does: the old copy unloads, the new one loads), and an idle frame of a
// loaded level. A generated scene of some 2,000 objects with UI components, prefab instances and references is
// measured the same way, so the loader's cost shows even while the real scenes are small or missing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_types.h"
#include "platform/engine.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPanels = 50;         // prefab instances of a 21-object UI panel
constexpr int kGroups = 50;         // world groups of 20 objects
constexpr int kPropsPerGroup = 19;  // half of them with a child of their own
constexpr const char* kSyntheticScene = "SyntheticLevel";

void WriteJson(const fs::path& file, const json& j) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << j.dump(1);
}

json Rect(float x, float y, float w, float h) {
    return {{"type", "RectTransform"},
            {"anchorMin", {0, 0, 0}},
            {"anchorMax", {1, 1, 0}},
            {"anchoredPosition", {x, y, 0}},
            {"sizeDelta", {w, h, 0}}};
}

// A UI panel as the game's canvases have them: a title, a meter, a slider, a row of buttons with labels that call
// the panel's own sound, and a row of item pictures.
json PanelPrefab() {
    json buttons = json::array();
    for (int k = 0; k < 5; ++k) {
        buttons.push_back(
            {{"name", "Button" + std::to_string(k)},
             {"components",
              {Rect(40.0f * k, 0, 36, 36),
               {{"type", "Image"}, {"sprite", "panel"}, {"color", "#ffcc66ff"}},
               {{"type", "Button"}, {"onClick", {{{"target", "."}, {"op", "Play"}}}}, {"key", "e"}}}},
             {"children",
              {{{"name", "Label"},
                {"components", {Rect(0, 0, 36, 12), {{"type", "Text"}, {"text", "Go"}, {"fontSize", 14}}}}}}}});
    }
    json items = json::array();
    for (int k = 0; k < 5; ++k)
        items.push_back({{"name", "Item" + std::to_string(k)},
                         {"components", {Rect(30.0f * k, 0, 28, 28), {{"type", "Image"}, {"sprite", "meter"}}}}});
    return {
        {"name", "Panel"},
        {"components",
         {Rect(0, 0, 400, 300),
          {{"type", "Image"}, {"sprite", "panel"}, {"color", {0.2, 0.2, 0.2, 0.8}}},
          {{"type", "AudioSource"}, {"clip", "click"}, {"playOnAwake", false}}}},
        {"children",
         {{{"name", "Title"}, {"components", {Rect(0, 120, 300, 40), {{"type", "Text"}, {"text", "Title"}}}}},
          {{"name", "Meter"},
           {"components",
            {Rect(0, 60, 300, 20),
             {{"type", "Image"}, {"sprite", "meter"}, {"fillMethod", "horizontal"}, {"fillAmount", 1.0}}}}},
          {{"name", "Slider"},
           {"components", {Rect(0, 20, 300, 20), {{"type", "Slider"}, {"minValue", 0}, {"maxValue", 1}, {"value", 0.5}}}}},
          {{"name", "Buttons"}, {"components", {Rect(0, -40, 300, 40)}}, {"children", buttons}},
          {{"name", "Items"}, {"components", {Rect(0, -100, 300, 30)}}, {"children", items}}}}};
}

json SyntheticLevel() {
    auto panel = [](int i) { return "Canvas/Panel" + std::to_string(i); };
    json gameplay = {{"type", "GamePlay"},
                     {"Timer", 120},
                     {"Pause", panel(0)},
                     {"Clear", panel(1)},
                     {"Fail", panel(2)},
                     {"Shop", panel(3)},
                     {"HealthFull", panel(4)},
                     {"ShieldFull", panel(5)},
                     {"EnergyFull", panel(6)},
                     {"notenoughcoin", panel(7)},
                     {"novideoavailable", panel(8)},
                     {"SetingScreen", panel(9)},
                     {"Diss", panel(10)},
                     {"PlayScreen", panel(11)},
                     {"Touch", panel(12)},
                     {"Map", "World"},
                     {"MouseBody", "World/Group0/Prop0"},
                     {"MouseSkins", {"fur", "stone"}},
                     {"Life", panel(13) + "/Meter"},
                     {"Shop_Life", panel(3) + "/Meter"},
                     {"Shield", panel(14) + "/Meter"},
                     {"Shop_Sheild", panel(3) + "/Items/Item0"},
                     {"Energy", panel(15) + "/Meter"},
                     {"TimerBar", panel(15) + "/Title"},
                     {"Kills", panel(16) + "/Title"},
                     {"Score", {panel(11) + "/Title", panel(3) + "/Title"}},
                     {"stars", {panel(1) + "/Items/Item0", panel(1) + "/Items/Item1", panel(1) + "/Items/Item2"}},
                     {"GameMusic", "Level"},
                     {"SliderMusic", panel(9) + "/Slider"},
                     {"BuySound", "click"}};
    json objects = json::array();
    objects.push_back({{"name", "Level"},
                       {"components", {gameplay, {{"type", "AudioSource"}, {"clip", "music"}, {"loop", true}}}}});

    json panels = json::array();
    for (int i = 0; i < kPanels; ++i) {
        json instance = {{"prefab", "UI/Panel"}, {"name", "Panel" + std::to_string(i)}};
        instance["overrides"] = {
            {"Title", {{"Text", {{"text", "Panel " + std::to_string(i)}}}}},
            {"Meter", {{"Image", {{"fillAmount", 0.1 * (i % 10)}}}}},
            {"Buttons/Button0", {{"Button", {{"onClick", {{{"target", "Level"}, {"op", "Paused"}, {"arg", 1}}}}}}}}};
        if (i >= 20) instance["active"] = i % 2 == 0;
        panels.push_back(instance);
    }
    objects.push_back({{"name", "Canvas"},
                       {"components",
                        {{{"type", "Canvas"}, {"sortingOrder", 1}},
                         Rect(0, 0, 1280, 720),
                         {{"type", "Joystick"}, {"target", "World/Group0/Prop0"}}}},
                       {"children", panels}});

    json groups = json::array();
    for (int g = 0; g < kGroups; ++g) {
        json props = json::array();
        for (int k = 0; k < kPropsPerGroup; ++k) {
            json prop = {{"name", "Prop" + std::to_string(k)},
                         {"tag", k == 0 ? "Food" : "Untagged"},
                         {"transform", {{"position", {k * 1.5, 0, g * 2.0}}, {"rotation", {0, k * 10.0, 0}}}},
                         {"components", {{{"type", "MeshRenderer"}, {"mesh", "cube"}, {"material", "stone"}}}}};
            if (k % 2 == 1)
                prop["children"] = {{{"name", "Detail"},
                                     {"transform", {{"position", {0, 0.5, 0}}, {"scale", {0.5, 0.5, 0.5}}}},
                                     {"components", {{{"type", "MeshRenderer"}, {"mesh", "sphere"}, {"material", "fur"}}}}}};
            props.push_back(prop);
        }
        groups.push_back({{"name", "Group" + std::to_string(g)}, {"children", props}});
    }
    objects.push_back({{"name", "World"}, {"children", groups}});
    return {{"name", kSyntheticScene}, {"objects", objects}};
}

// The generated asset folder, written once per run and removed at exit.
class SyntheticAssets {
public:
    SyntheticAssets() : root_(fs::temp_directory_path() / ("mg_scene_bench_" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        WriteJson(root_ / "build.json",
                  {{"scenes", {{{"name", kSyntheticScene}, {"file", std::string("scenes/") + kSyntheticScene + ".json"}}}}});
        WriteJson(root_ / "textures.json",
                  {{"panel", {{"pattern", "solid"}, {"tint", {0.3, 0.3, 0.3}}}}, {"meter", {{"pattern", "stripes"}}}});
        WriteJson(root_ / "materials.json",
                  {{"fur", {{"color", {0.6, 0.5, 0.4, 1}}, {"texture", "panel"}}}, {"stone", {{"color", {0.5, 0.5, 0.5}}}}});
        WriteJson(root_ / "sounds.json", {{"music", {{"length", 30}, {"synth", "tone 220"}}}, {"click", {{"length", 0.1}}}});
        WriteJson(root_ / "prefabs" / "UI" / "Panel.json", PanelPrefab());
        WriteJson(root_ / "scenes" / (std::string(kSyntheticScene) + ".json"), SyntheticLevel());
    }
    SyntheticAssets(const SyntheticAssets&) = delete;
    SyntheticAssets& operator=(const SyntheticAssets&) = delete;
    ~SyntheticAssets() { fs::remove_all(root_); }
    std::string root() const { return root_.string(); }

private:
    fs::path root_;
};

std::string SyntheticRoot() {
    static const SyntheticAssets assets;
    return assets.root();
}

// An engine with the game's types and the asset folder read; false (and the benchmark skipped) when it fails.
bool Prepare(benchmark::State& state, mg::Engine& engine, const std::string& root) {
    app::RegisterAllTypes();
    mg::DataError err;
    if (!engine.assets.Load(root, err)) {
        state.SkipWithError(("assets: " + err.Message()).c_str());
        return false;
    }
    return true;
}

bool Load(benchmark::State& state, mg::Engine& engine, int index) {
    mg::DataError err;
    if (engine.LoadSceneNow(index, err)) return true;
    state.SkipWithError(err.Message().c_str());
    return false;
}

void CountScene(benchmark::State& state, const mg::Engine& engine) {
    std::size_t objects = 0;
    engine.ForEachObject([&](mg::GameObject*) { return ++objects, true; });
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["components"] = static_cast<double>(engine.behaviourCount());
}

// LoadSceneNow into an engine holding no scene: reading the file, building the objects, Awake and OnEnable.
void LoadScene(benchmark::State& state, const std::string& root, int index) {
    mg::Engine engine;
    if (!Prepare(state, engine, root)) return;
    for (auto _ : state) {
        state.PauseTiming();
        engine.NewScene("Empty");
        engine.journal.Clear();
        state.ResumeTiming();
        if (!Load(state, engine, index)) break;
    }
    CountScene(state, engine);
}

// LoadSceneNow with the same scene loaded: the old copy is unloaded (OnDisable, OnDestroy, freeing) first.
void ReloadScene(benchmark::State& state, const std::string& root, int index) {
    mg::Engine engine;
    if (!Prepare(state, engine, root) || !Load(state, engine, index)) return;
    for (auto _ : state) {
        if (!Load(state, engine, index)) break;
        state.PauseTiming();
        engine.journal.Clear();
        state.ResumeTiming();
    }
    CountScene(state, engine);
}

// A frame of a loaded scene left alone. The level is reloaded every 1,000 frames (untimed) so its clock never runs
// out and the frames stay those of a level in play.
void IdleFrame(benchmark::State& state, const std::string& root, int index) {
    constexpr int kFramesPerVisit = 1000;
    mg::Engine engine;
    if (!Prepare(state, engine, root)) return;
    int frame = kFramesPerVisit;
    for (auto _ : state) {
        if (frame++ == kFramesPerVisit) {
            state.PauseTiming();
            if (!Load(state, engine, index)) break;
            for (int i = 0; i < 3; ++i) engine.Frame(kFrame);  // past the Start() calls
            engine.journal.Clear();
            frame = 1;
            state.ResumeTiming();
        }
        engine.Frame(kFrame);
    }
    CountScene(state, engine);
}

// Level 1 with its "Room" (floor, walls and a dozen prefab pieces) copied until there are `copies` of it, in a copy
// of the game's asset folder: slow data, which must stay linear (2,001 copies once took 9.8 s, the loader looking
// through every queued reference for each prefab instance).
class RoomCopies {
public:
    explicit RoomCopies(int copies)
        : root_(fs::temp_directory_path() / ("mg_rooms_bench_" + std::to_string(::getpid()) + "_" + std::to_string(copies))) {
        fs::remove_all(root_);
        fs::copy(MG_BENCH_ASSETS, root_, fs::copy_options::recursive);
        std::ifstream in(root_ / "scenes" / "Level1.json");
        json level = json::parse(in, nullptr, false);
        if (level.is_discarded() || !level.contains("objects")) return;
        json room;
        for (const auto& o : level["objects"])
            if (o.value("name", "") == "Room") room = o;
        if (room.is_null()) return;
        for (int i = 1; i < copies; ++i) level["objects"].push_back(room);
        WriteJson(root_ / "scenes" / "Level1.json", level);
        ok_ = true;
    }
    RoomCopies(const RoomCopies&) = delete;
    RoomCopies& operator=(const RoomCopies&) = delete;
    ~RoomCopies() { fs::remove_all(root_); }
    std::string root() const { return root_.string(); }
    bool ok() const { return ok_; }

private:
    fs::path root_;
    bool ok_ = false;
};

// Loading that level and running its first frame, as the game does when it starts the level.
void LoadRoomCopies(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    RoomCopies data(copies);
    if (!data.ok()) {
        state.SkipWithError("assets/scenes/Level1.json has no \"Room\" to copy");
        return;
    }
    mg::Engine engine;
    if (!Prepare(state, engine, data.root())) return;
    for (auto _ : state) {
        state.PauseTiming();
        engine.NewScene("Empty");
        engine.Frame(kFrame);
        engine.journal.Clear();
        state.ResumeTiming();
        if (!Load(state, engine, 1)) break;
        engine.Frame(kFrame);
    }
    state.SetComplexityN(copies);
    CountScene(state, engine);
}
BENCHMARK(LoadRoomCopies)->Arg(250)->Arg(500)->Arg(1000)->Arg(2001)->Unit(benchmark::kMillisecond)->Complexity();

// The game's build list, read without the engine: the benchmarks are registered before main runs.
std::vector<std::string> RealScenes() {
    std::vector<std::string> names;
    std::ifstream in(std::string(MG_BENCH_ASSETS) + "/build.json");
    if (!in) return names;
    json build = json::parse(in, nullptr, false);
    if (build.is_discarded() || !build.contains("scenes") || !build["scenes"].is_array()) return names;
    for (const auto& e : build["scenes"]) names.push_back(e.is_object() ? e.value("name", "?") : "?");
    return names;
}

const bool kRegistered = [] {
    const std::string real = MG_BENCH_ASSETS;
    const std::vector<std::string> scenes = RealScenes();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const int index = static_cast<int>(i);
        benchmark::RegisterBenchmark(("BM_LoadScene/" + scenes[i]).c_str(), LoadScene, real, index)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ReloadScene/" + scenes[i]).c_str(), ReloadScene, real, index)
            ->Unit(benchmark::kMillisecond);
        if (scenes[i] == "Level1")
            benchmark::RegisterBenchmark("BM_IdleFrame/Level1", IdleFrame, real, index)->Unit(benchmark::kMicrosecond);
    }
    if (scenes.empty()) {
        benchmark::RegisterBenchmark("BM_LoadScene/(no build list yet)", [](benchmark::State& state) {
            for (auto _ : state) state.SkipWithError(MG_BENCH_ASSETS "/build.json is missing or unreadable");
        });
    }
    // The generated scene's folder is made on first use, so listing the benchmarks writes nothing.
    const auto synthetic = std::string("synthetic:") + kSyntheticScene;
    benchmark::RegisterBenchmark(("BM_LoadScene/" + synthetic).c_str(),
                                 [](benchmark::State& state) { LoadScene(state, SyntheticRoot(), 0); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_ReloadScene/" + synthetic).c_str(),
                                 [](benchmark::State& state) { ReloadScene(state, SyntheticRoot(), 0); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_IdleFrame/" + synthetic).c_str(),
                                 [](benchmark::State& state) { IdleFrame(state, SyntheticRoot(), 0); })
        ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
