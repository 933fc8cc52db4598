// An engine set up as the game sets it up for a level: its systems, a store in memory, the assets and the level
// catalogue. Tests that load real levels derive from it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/game_types.h"
#include "core/level_catalog.h"
#include "platform/anim/animation.h"
#include "platform/controls/controls.h"
#include "platform/engine.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics.h"
#include "platform/store/progress_store.h"

class LevelFixture : public ::testing::Test {
public:
    void SetUp() override {
        app::RegisterAllTypes();
        engine.AddSystem(std::make_unique<mg::PhysicsSystem>());
        engine.AddSystem(std::make_unique<mg::ControlsSystem>());
        engine.AddSystem(std::make_unique<mg::AnimationSystem>());
        engine.AddSystem(std::make_unique<mg::NavSystem>());
        engine.SetStore(mg::ProgressStore::InMemory());
        mg::DataError err;
        ASSERT_TRUE(engine.assets.Load(MG_TEST_ASSETS, err)) << err.Message();
        ASSERT_TRUE(game::LevelCatalog::Load(engine.assets, err)) << err.Message();
    }

    mg::Engine engine;
};
