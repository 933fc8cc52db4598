// The room's look: sky, fog and light come from the scene's cameras and light.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/engine_types.h"
#include "platform/gfx/scene_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"

namespace {

// Builds small scenes in code and checks what FindCamera and FindLight work out from them, without
// drawing. Objects are changed, engine.Frame is run, and only then is the scene queried again. The
// first test separates the camera that gives the view from the one that gives sky and fog; the
// second goes from no light, to an object named Sun, to a Light component and back.
TEST(CameraView, ACutAwayCameraShowsTheMainCamerasSkyAndFog) {
    mg::RegisterEngineTypes();
    mg::Engine engine;
    engine.NewScene("Room", 0);
    auto* mainCam = engine.CreateObject("Main Camera");
    mainCam->SetTag("MainCamera");
    auto* cam = mainCam->AddComponent<mg::Camera>();
    cam->sky = {0.2f, 0.1f, 0.05f, 1};
    cam->fogColor = {0.3f, 0.3f, 0.3f, 1};
    cam->fogStart = 10;
    cam->fogEnd = 40;
    engine.Frame(1.0f / 60);
    mg::gfx::CameraView v = mg::gfx::FindCamera(engine);
    EXPECT_FLOAT_EQ(v.sky.r, 0.2f);
    EXPECT_FLOAT_EQ(v.fogColor.g, 0.3f);
    EXPECT_FLOAT_EQ(v.fogStart, 10);
    EXPECT_FLOAT_EQ(v.fogEnd, 40);

    // The kill camera cuts in: its own view, the main camera's room.
    auto* kill = engine.CreateObject("KillCamera");
    kill->localPosition = {0, 9, 0};
    // This blue sky has no red in it, so reading 0.2 below proves that the sky still comes from
    // the main camera.
    kill->AddComponent<mg::Camera>()->sky = {0, 0, 1, 1};
    engine.Frame(1.0f / 60);
    v = mg::gfx::FindCamera(engine);
    EXPECT_FLOAT_EQ(v.eye.y, 9);
    EXPECT_FLOAT_EQ(v.sky.r, 0.2f);
    EXPECT_FLOAT_EQ(v.fogEnd, 40);

    // Fog that ends before it starts, or past the far plane, is kept in order.
    cam->fogStart = 50;
    cam->fogEnd = 20;
    cam->farClip = 30;
    // With the cut-in camera off, the main camera gives the view again, and its far plane of 30 is
    // the limit checked below.
    kill->SetActive(false);
    engine.Frame(1.0f / 60);
    v = mg::gfx::FindCamera(engine);
    EXPECT_LE(v.fogStart, v.fogEnd);
    EXPECT_LE(v.fogEnd, 30);
}

TEST(CameraView, TheLightComesFromTheLightComponentElseTheSunsName) {
    mg::RegisterEngineTypes();
    mg::Engine engine;
    engine.NewScene("Room", 0);
    // Even a scene with no light gives a direction of length 1, not a zero vector.
    mg::gfx::SceneLight none = mg::gfx::FindLight(engine);
    EXPECT_NEAR(none.direction.Length(), 1, 1e-5);

    auto* sun = engine.CreateObject("Sun");
    sun->localRotation = mg::Quat::Euler(90, 0, 0);  // straight down
    engine.Frame(1.0f / 60);
    // The Sun has no Light component: its name is enough, and its rotation gives the direction.
    EXPECT_NEAR(mg::gfx::FindLight(engine).direction.y, -1, 1e-5);

    auto* lamp = engine.CreateObject("Lamp");
    lamp->localRotation = mg::Quat::Euler(0, 90, 0);  // along +x
    auto* light = lamp->AddComponent<mg::Light>();
    light->color = {1, 0.5f, 0.25f, 1};
    light->skyAmbient = {0.1f, 0.2f, 0.3f, 1};
    light->groundAmbient = {0.05f, 0.05f, 0.1f, 1};
    engine.Frame(1.0f / 60);
    mg::gfx::SceneLight l = mg::gfx::FindLight(engine);
    // The Sun is still active and points down, so +x shows that the Light component wins over the
    // name.
    EXPECT_NEAR(l.direction.x, 1, 1e-5);
    EXPECT_FLOAT_EQ(l.color.g, 0.5f);
    EXPECT_FLOAT_EQ(l.skyAmbient.b, 0.3f);
    EXPECT_FLOAT_EQ(l.groundAmbient.b, 0.1f);

    // An inactive lamp no longer counts, so the direction falls back to the Sun's.
    lamp->SetActive(false);
    engine.Frame(1.0f / 60);
    EXPECT_NEAR(mg::gfx::FindLight(engine).direction.y, -1, 1e-5);
}

}  // namespace
