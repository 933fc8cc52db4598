// The levels' layouts: every kit piece builds with its look under "Model", and in every level the mouse can walk
// from its start to everything the level asks it to reach (items, delivery points, finishes, creatures, the
// cats' rounds) on the navigation mesh the level's pieces leave.
#include <gtest/gtest.h>

#include "app/game_types.h"
#include "level/RoomShell.h"
#include "platform/anim/animation.h"
#include "platform/engine.h"
#include "platform/minimap/minimap.h"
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

// The shell a level's "Room" builds: floor and walls around the rectangle, first among the room's children (so the
// pieces stand where hand-placed ones stood and the navigation mesh walks them in the same order), the materials it
// names, and the room's outline on a minimap that has none.
TEST_F(Layouts, TheRoomShellBuildsFloorAndWallsAroundItsRectangle) {
    engine.NewScene("Shell");
    auto* bare = engine.CreateObject("Map")->AddComponent<mg::Minimap>();
    auto* drawn = engine.CreateObject("DrawnMap")->AddComponent<mg::Minimap>();
    drawn->outline = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}};
    mg::GameObject* room = engine.CreateObject("Room");
    room->SetActive(false);
    engine.CreateObject("Table", room);
    auto* shell = room->AddComponent<game::RoomShell>();
    shell->place = "laundry";
    shell->size = {40, 6, 38};
    shell->center = {0, 0, -1};
    shell->wallMaterial =
        const_cast<mg::Material*>(engine.assets.Get<mg::Material>(mg::AssetKind::Material, "LaundryWallYellow"));
    ASSERT_NE(shell->wallMaterial, nullptr);
    room->SetActive(true);

    const auto& kids = room->children();
    ASSERT_EQ(kids.size(), 6u);
    struct Want {
        const char* name;
        mg::Vec3 position, scale;
    };
    const Want want[] = {{"Floor", {0, 0, -1}, {40, 1, 38}},          {"WallNorth", {0, 0, 18.3f}, {41.2f, 6, 0.6f}},
                         {"WallSouth", {0, 0, -20.3f}, {41.2f, 6, 0.6f}}, {"WallEast", {20.3f, 0, -1}, {0.6f, 6, 38}},
                         {"WallWest", {-20.3f, 0, -1}, {0.6f, 6, 38}},   {"Table", {0, 0, 0}, {1, 1, 1}}};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(kids[i]->name, want[i].name);
        EXPECT_EQ(kids[i]->localPosition, want[i].position);  // exactly the numbers a scene file would hold
        EXPECT_EQ(kids[i]->localScale, want[i].scale);
    }
    EXPECT_EQ(kids[1]->Find("Model")->GetComponent<mg::MeshRenderer>()->material, shell->wallMaterial);
    EXPECT_EQ(kids[0]->Find("Model")->GetComponent<mg::MeshRenderer>()->material->name, "LaundryFloor");
    EXPECT_EQ(bare->outline, (std::vector<mg::Vec3>{{-20, 0, -20}, {20, 0, -20}, {20, 0, 18}, {-20, 0, 18}}));
    EXPECT_EQ(drawn->outline.size(), 3u);

    // A place with no kit builds nothing and says so.
    mg::GameObject* odd = engine.CreateObject("OddRoom");
    odd->SetActive(false);
    odd->AddComponent<game::RoomShell>()->place = "attic";
    odd->SetActive(true);
    EXPECT_TRUE(odd->children().empty());
    ASSERT_FALSE(engine.journal.entries().empty());
    EXPECT_NE(engine.journal.entries().back().detail.find("OddRoom: RoomShell: no kit for the place \"attic\""),
              std::string::npos);
}

}  // namespace
