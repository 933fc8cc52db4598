/*
 * Gets an engine ready to play. It finds the data folder, registers the types, adds the systems,
 * loads the assets and level catalog, attaches the progress store, sets platform, seed and ad
 * networks, and loads the first scene last, so the scene's code starts with all of that in place.
 * The first step that fails fills the error text and returns false, leaving the earlier steps
 * applied to the engine.
 */
#include "app/boot.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/game_types.h"
#include "core/level_catalog.h"
#include "platform/ads/sim_network.h"
#include "platform/anim/animation.h"
#include "platform/controls/controls.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/nav/nav_system.h"
#include "platform/store/progress_store.h"

#ifndef MG_SOURCE_ASSETS
#define MG_SOURCE_ASSETS "assets"
#endif

namespace app {

namespace fs = std::filesystem;

std::string FindAssets(const std::string& overrideDir, const std::string& exePath) {
    if (!overrideDir.empty()) return overrideDir;
    std::error_code ec;
    // The real path of the running binary, so a start through PATH or a symlink still finds the
    // folder beside it; argv's path serves only when this link cannot be read.
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(exePath, ec);
    fs::path dir = exe.parent_path();
    // A folder counts only if it holds build.json. For /usr/bin/mousegame the candidates are
    // /usr/bin/assets, then /usr/share/mousegame/assets.
    for (fs::path candidate : {dir / "assets", dir.parent_path() / "share" / "mousegame" / "assets"})
        if (fs::exists(candidate / "build.json", ec)) return candidate.string();
    return MG_SOURCE_ASSETS;
}

bool Boot(const Options& opt, const std::string& exePath, mg::Engine& engine, std::string& error) {
    RegisterAllTypes();
    // Each system is added only when the engine lacks it, so one the caller put in beforehand is
    // kept and none is doubled.
    if (!engine.system<mg::PhysicsSystem>()) engine.AddSystem(std::make_unique<mg::PhysicsSystem>());
    if (!engine.system<mg::ControlsSystem>()) engine.AddSystem(std::make_unique<mg::ControlsSystem>());
    if (!engine.system<mg::AnimationSystem>()) engine.AddSystem(std::make_unique<mg::AnimationSystem>());
    if (!engine.system<mg::NavSystem>()) engine.AddSystem(std::make_unique<mg::NavSystem>());
    std::string root = FindAssets(opt.assets, exePath);
    mg::DataError err;
    if (!engine.assets.Load(root, err)) {
        error = root + "/" + err.Message();
        return false;
    }
    if (!game::LevelCatalog::Load(engine.assets, err)) {
        error = root + "/" + err.Message();
        return false;
    }

    if (opt.store == ":memory:") {
        engine.SetStore(mg::ProgressStore::InMemory());
    } else {
        std::string path = opt.store.empty() ? mg::DefaultStorePath() : opt.store;
        std::string refused;
        auto store = mg::ProgressStore::Open(
            path, [&engine](const std::string& warning) { engine.device.Log(mg::LogLevel::Warning, warning); },
            &refused);
        if (!store) {
            error = refused.empty() ? "cannot open the progress store " + path : refused;
            return false;
        }
        engine.SetStore(std::move(store));
    }

    mg::ParseRuntimePlatform(opt.platform, engine.device.platform);
    // A phone is played with the fingers: no key names on the screen until a key is pressed.
    engine.input.Use(engine.device.platform == mg::RuntimePlatform::Desktop ? mg::Input::Hands::Keyboard
                                                                           : mg::Input::Hands::Touch);
    // An explicit seed wins; without one a headless run takes 1 and so repeats, while a windowed
    // run differs each time.
    engine.device.Seed(opt.seed ? *opt.seed : (opt.headless ? 1 : std::random_device{}()));
    engine.device.openUrls = !opt.headless;
    // The ad networks: the local simulation on every platform this build runs on (a phone build would hand its
    // own implementations of network.h here), seeded from the run's seed.
    {
        auto sim = mg::ads::MakeSimNetworks(engine);
        mg::ads::UseNetworks(engine, std::move(sim.first), std::move(sim.second));
    }

    int index = 0;
    if (!opt.scene.empty()) {
        auto r = std::from_chars(opt.scene.data(), opt.scene.data() + opt.scene.size(), index);
        // A scene is an index only if the whole text is a number: "4" is index 4, "4x" and
        // "Level4" are looked up by name. The range check below covers both ways.
        if (r.ec != std::errc() || r.ptr != opt.scene.data() + opt.scene.size()) index = engine.assets.BuildIndexOf(opt.scene);
        if (index < 0 || index >= static_cast<int>(engine.assets.build().size())) {
            error = "--scene " + opt.scene + ": no such scene in " + root + "/build.json";
            return false;
        }
    }
    if (!engine.LoadSceneNow(index, err)) {
        error = root + "/" + err.Message();
        return false;
    }
    return true;
}

}  // namespace app
