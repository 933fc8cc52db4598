// A level booted as the game starts it (headless, seed 1, a progress store in memory, the ad networks offline,
// one frame run) on a 1280x720 screen, with a console to drive it: the set-up the fight and camera tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/boot.h"
#include "app/console.h"
#include "app/options.h"
#include "platform/engine.h"
#include "platform/render/camera.h"

namespace testlevel {

class LevelFixture {
public:
    LevelFixture() { console.print = [](const std::string&) {}; }
    ~LevelFixture() {
        mg::Camera::screenWidth = 1280;
        mg::Camera::screenHeight = 720;
    }

    ::testing::AssertionResult Boot(const std::string& scene) {
        app::Options opt;
        opt.headless = true;
        opt.scene = scene;
        opt.seed = 1;
        opt.store = ":memory:";
        opt.assets = MG_TEST_ASSETS;
        std::string error;
        if (!app::Boot(opt, "", engine, error)) return ::testing::AssertionFailure() << scene << ": " << error;
        mg::Camera::screenWidth = 1280;
        mg::Camera::screenHeight = 720;
        for (const char* line : {"set AdNetworkSettings::offline true", "frames 1"})
            if (!Ok(line)) return ::testing::AssertionFailure() << scene << ": " << line << " failed";
        return ::testing::AssertionSuccess();
    }
    // Runs a console line; false when the console refuses it.
    bool Ok(const std::string& line) { return console.Execute(line).status == app::Console::Status::Ok; }
    // A console line that must work.
    void Command(const std::string& line) { ASSERT_TRUE(Ok(line)) << line; }

    mg::Engine engine;
    app::Console console{engine};
};

}  // namespace testlevel
