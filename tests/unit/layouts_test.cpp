// The levels' layouts: every kit piece builds with its look under "Model", and in every level the mouse can walk
// from its start to everything the level asks it to reach (items, delivery points, finishes, creatures, the
// cats' rounds) on the navigation mesh the level's pieces leave.
#include <gtest/gtest.h>

#include "app/game_types.h"
#include "platform/anim/animation.h"
#include "platform/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/progress_store.h"

namespace {

class Layouts : public ::testing::Test {
protected:
    void SetUp() override {
        app::RegisterAllTypes();
        engine.AddSystem(std::make_unique<mg::PhysicsSystem>());
        engine.AddSystem(std::make_unique<mg::AnimationSystem>());
        engine.AddSystem(std::make_unique<mg::NavSystem>());
        engine.SetStore(mg::ProgressStore::InMemory());
        mg::DataError err;
        ASSERT_TRUE(engine.assets.Load(MG_TEST_ASSETS, err)) << err.Message();
    }
    mg::Engine engine;
};

TEST_F(Layouts, EveryKitPieceBuildsWithItsLookUnderModel) {
    engine.NewScene("Kit");
    int pieces = 0;
    for (auto& [name, prefab] : engine.assets.All(mg::AssetKind::Prefab)) {
        if (name.rfind("Kit/", 0) != 0) continue;
        ++pieces;
        mg::GameObject* go = engine.Instantiate(name, {}, {});
        ASSERT_NE(go, nullptr) << name;
        mg::GameObject* model = go->Find("Model");
        ASSERT_NE(model, nullptr) << name;
        std::vector<mg::MeshRenderer*> looks;
        model->GetComponentsInChildren(looks, true);
        EXPECT_FALSE(looks.empty()) << name;
    }
    EXPECT_GT(pieces, 30);
}

TEST_F(Layouts, TheMouseCanReachEverythingItsLevelAsksFor) {
    for (int level = 1; level <= 18; ++level) {
        SCOPED_TRACE("Level" + std::to_string(level));
        mg::DataError err;
        ASSERT_TRUE(engine.LoadSceneNow(level, err)) << err.Message();
        engine.Frame(1.0f / 60);
        mg::NavMesh* mesh = engine.system<mg::NavSystem>()->mesh();
        ASSERT_TRUE(mesh && !mesh->empty());
        mg::GameObject* player = engine.FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        std::vector<mg::GameObject*> goals;
        for (const char* tag : {"Food", "Water", "branches", "Out", "Finsh", "Enemy"})
            for (auto* o : engine.FindGameObjectsWithTag(tag)) goals.push_back(o);
        if (auto* routes = engine.FindByName("CatRoutes"))
            for (auto* route : routes->children())
                for (auto* point : route->children()) goals.push_back(point);
        if (auto* finish = engine.FindByName("Finish")) goals.push_back(finish);  // the nest level's, still shut
        EXPECT_FALSE(goals.empty());
        for (auto* g : goals) {
            mg::NavMeshPath path;
            mg::Vec3 to = g->position();
            mg::NavMeshHit hit;
            // A goal may stand on an obstacle's edge: the nearest walkable point within 2.5 counts (the nest level's gate is 2.4 wide).
            ASSERT_TRUE(mesh->Sample(to, hit, 2.5f, mg::kNavAllAreas)) << g->name << " is off the mesh";
            EXPECT_TRUE(mesh->FindPath(player->position(), hit.position, mg::kNavAllAreas, path) &&
                        path.status == mg::NavPathStatus::Complete)
                << g->name << " cannot be reached";
        }
    }
}

}  // namespace
