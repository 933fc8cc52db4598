// The minimap kit and the cameras: the two things the front end reads to know what to show.
#include "platform/minimap/minimap.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/engine_types.h"
#include "platform/render/camera.h"

namespace {

using mg::Camera;
using mg::MapMarker;
using mg::Minimap;
using mg::Vec3;

class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        mg::RegisterEngineTypes();
        engine.NewScene("Level");
    }
    mg::GameObject* Marked(const std::string& name, Vec3 at) {
        auto* go = engine.CreateObject(name);
        go->localPosition = at;
        go->AddComponent<MapMarker>()->icon = name;
        return go;
    }
    std::vector<std::string> Listed(Minimap& map) {
        map.Refresh();
        std::vector<std::string> names;
        for (auto& e : map.markers()) names.push_back(e.object->name);
        return names;
    }
    mg::Engine engine;
};

using Names = std::vector<std::string>;

TEST_F(FrontEndTest, MinimapListsLiveMarkersAroundThePlayer) {
    auto* player = engine.CreateObject("Player");
    player->SetTag("Player");
    player->localPosition = {10, 0, 0};
    auto* map = engine.CreateObject("Map")->AddComponent<Minimap>();
    map->range = 20;
    auto* rat = Marked("rat", {10, 5, 15});
    Marked("cheese", {40, 0, 0});
    auto* crumb = Marked("crumb", {0, 0, 0});
    auto* parent = engine.CreateObject("Nest");
    auto* twig = Marked("twig", {1, 0, 0});
    twig->SetParent(parent, false);
    parent->localPosition = {5, 0, 0};

    engine.Frame(0.02f);
    EXPECT_EQ(Listed(*map), (Names{"rat", "cheese", "crumb", "twig"}));
    EXPECT_EQ(map->markerCount, 4);
    EXPECT_TRUE(map->hasPlayer);
    EXPECT_EQ(map->playerPosition, (Vec3{10, 0, 0}));
    const auto& e = map->markers();
    EXPECT_EQ(e[0].offset, (Vec3{0, 5, 15}));
    EXPECT_FLOAT_EQ(e[0].distance, 15);  // on the map's plane
    EXPECT_TRUE(e[0].inRange);
    EXPECT_FALSE(e[1].inRange);
    EXPECT_EQ(e[3].position, (Vec3{6, 0, 0}));

    // Removed at once, switched off, or on an inactive object: off the map.
    EXPECT_TRUE(MapMarker::Remove(rat));
    EXPECT_FALSE(MapMarker::Remove(parent));
    crumb->GetComponent<MapMarker>()->SetEnabled(false);
    parent->SetActive(false);
    EXPECT_EQ(Listed(*map), (Names{"cheese"}));

    // A removed marker is gone from its object by the end of the frame and does not come back.
    engine.Frame(0.02f);
    EXPECT_EQ(rat->GetComponent<MapMarker>(), nullptr);
    crumb->GetComponent<MapMarker>()->SetEnabled(true);
    parent->SetActive(true);
    EXPECT_EQ(Listed(*map), (Names{"cheese", "crumb", "twig"}));

    // Without a player everything is in range.
    player->SetActive(false);
    engine.Destroy(crumb);
    engine.Frame(0.02f);
    EXPECT_EQ(Listed(*map), (Names{"cheese", "twig"}));
    EXPECT_EQ(map->markerCount, 2);
    EXPECT_FALSE(map->hasPlayer);
    for (auto& entry : map->markers()) EXPECT_TRUE(entry.inRange);
}

TEST_F(FrontEndTest, LatestEnabledCameraIsShownElseTheMain) {
    EXPECT_EQ(Camera::Current(engine), nullptr);
    auto* mainObj = engine.CreateObject("Main Camera");
    mainObj->SetTag("MainCamera");
    auto* main = mainObj->AddComponent<Camera>();
    auto* kill = engine.CreateObject("KillCam")->AddComponent<Camera>();
    kill->gameObject()->SetTag("CamChange");
    kill->SetEnabled(false);
    auto* catObj = engine.CreateObject("CameraCat");
    auto* cat = catObj->AddComponent<Camera>();
    catObj->SetActive(false);
    EXPECT_EQ(Camera::Current(engine), main);
    EXPECT_EQ(Camera::Main(engine), main);

    kill->SetEnabled(true);
    EXPECT_EQ(Camera::Current(engine), kill);
    catObj->SetActive(true);
    EXPECT_EQ(Camera::Current(engine), cat);
    EXPECT_GT(cat->enableStamp(), kill->enableStamp());
    kill->SetEnabled(false);
    kill->SetEnabled(true);  // enabled again: the newest
    EXPECT_EQ(Camera::Current(engine), kill);
    kill->SetEnabled(false);
    EXPECT_EQ(Camera::Current(engine), cat);
    catObj->SetActive(false);
    EXPECT_EQ(Camera::Current(engine), main);
    EXPECT_EQ(Camera::Current(), main);  // the current engine's

    // The `main` flag serves as well as the tag.
    mainObj->SetTag("Untagged");
    EXPECT_EQ(Camera::Main(engine), nullptr);
    main->main = true;
    EXPECT_EQ(Camera::Current(engine), main);
}

TEST_F(FrontEndTest, CameraProjectsWorldToScreen) {
    auto* cam = engine.CreateObject("Cam")->AddComponent<Camera>();
    cam->gameObject()->localPosition = {1, 2, 3};
    cam->gameObject()->localRotation = mg::Quat::Euler(0, 90, 0);  // looking along +x
    cam->fieldOfView = 90;
    Camera::screenWidth = 800;
    Camera::screenHeight = 600;

    Vec3 ahead = cam->WorldToScreenPoint({11, 2, 3});
    EXPECT_NEAR(ahead.x, 400, 1e-3);
    EXPECT_NEAR(ahead.y, 300, 1e-3);
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    // 45 degrees up is the top edge; to the camera's right (world -z here) is further right on screen.
    Vec3 top = cam->WorldToScreenPoint({11, 12, 3});
    EXPECT_NEAR(top.y, 600, 1e-3);
    Vec3 right = cam->WorldToScreenPoint({11, 2, -2});
    EXPECT_NEAR(right.x, 400 + 150, 1e-3);
    EXPECT_LT(cam->WorldToScreenPoint({-9, 2, 3}).z, 0);  // behind

    // A least horizontal field of 90 degrees: a wide screen keeps its vertical field; an upright one widens it
    // until a point 45 degrees to the side lands on the right edge.
    cam->minHorizontalFov = 90;
    EXPECT_FLOAT_EQ(cam->VerticalFov(800.0f / 600), 90);
    Camera::screenWidth = 300;
    EXPECT_GT(cam->VerticalFov(300.0f / 600), 90);
    EXPECT_NEAR(cam->WorldToScreenPoint({11, 2, -7}).x, 300, 1e-2);
    Camera::screenWidth = 1280;
    Camera::screenHeight = 720;
}

}  // namespace
