// The follow camera's pull-in: it stays this side of fixed solids between the look point and its place behind the
// target, ignores moving bodies, drops under a top above, and glides back out when the way clears.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/engine_types.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"
#include "platform/render/camera_follow.h"

namespace {

using mg::Vec3;

class CameraPullIn : public ::testing::Test {
protected:
    void SetUp() override {
        mg::RegisterEngineTypes();
        mg::RegisterPhysicsTypes();
        engine.AddSystem(std::make_unique<mg::PhysicsSystem>());
        engine.NewScene("Camera");
        Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
        // The mouse at the origin facing +z; the camera wants to be 4 behind and 2 above, looking at 0.5 above it.
        mouse = Spawn("Mouse", {}, [](mg::GameObject* go) {
            auto* cc = go->AddComponent<mg::CharacterController>();
            cc->radius = 0.3f;
            cc->height = 0.6f;
            cc->center = {0, 0.3f, 0};
        });
        mouse->SetTag("Player");
        Spawn("Camera", {0, 2, -4}, [&](mg::GameObject* go) {
            rig = go->AddComponent<mg::CameraFollow>();
            rig->distance = 4;
            rig->height = 2;
            rig->lookHeight = 0.5f;
            rig->smoothing = 0;  // the unblocked place at once: only the pull-in's own smoothing is left
            rig->pullMargin = 0.3f;
            rig->pullSmoothing = 3;
            // The pull-in alone: no swinging round a blocked way, no clearance pushed off the solids.
            rig->swingRound = false;
            rig->nearClearance = 0;
            camera = go;
        });
    }
    mg::GameObject* Spawn(const std::string& name, Vec3 pos, const std::function<void(mg::GameObject*)>& build) {
        auto* go = engine.CreateObject(name, nullptr);
        go->SetActive(false);
        go->localPosition = pos;
        build(go);
        go->SetActive(true);
        return go;
    }
    mg::GameObject* Box(const std::string& name, Vec3 pos, Vec3 size, bool moving = false) {
        return Spawn(name, pos, [&](mg::GameObject* go) {
            go->AddComponent<mg::BoxCollider>()->size = size;
            if (moving) go->AddComponent<mg::Rigidbody>()->isKinematic = true;
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);
    }
    // The camera's distance from the look point.
    Vec3 Look() const { return mouse->position() + Vec3{0, 0.5f, 0}; }
    float Distance() const { return (camera->position() - Look()).Length(); }

    mg::Engine engine;
    mg::GameObject* mouse = nullptr;
    mg::GameObject* camera = nullptr;
    mg::CameraFollow* rig = nullptr;
    const float full = Vec3{0, 1.5f, -4}.Length();  // look point to the wanted place
};

TEST_F(CameraPullIn, StopsShortOfAFixedSolidButNotOfAMovingOne) {
    struct Case {
        const char* name;
        Vec3 pos, size;
        bool moving;
        float probe;     // the rig's probeRadius
        float expected;  // distance from the look point; < 0: only "pulled in, in front of the leg"
    };
    // A wide post across the line of sight has its near face at z -2, halfway along the way.
    const float toFace = full * 0.5f;
    const Case cases[] = {
        {"a wall across the line", {0, 1.25f, -2.2f}, {3, 3, 0.4f}, false, 0, toFace - 0.3f},
        {"a rat walking across it", {0, 1.25f, -2.2f}, {3, 3, 0.4f}, true, 0, full},
        {"a leg just beside the camera, one ray", {0.25f, 1.5f, -3.6f}, {0.2f, 3, 0.2f}, false, 0, full},
        {"a leg just beside the camera, fanned rays", {0.25f, 1.5f, -3.6f}, {0.2f, 3, 0.2f}, false, 0.35f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig->probeRadius = c.probe;
        auto* post = Box("Post", c.pos, c.size, c.moving);
        Frames(2);
        if (c.expected >= 0) {
            EXPECT_NEAR(Distance(), c.expected, 0.05f);
        } else {
            EXPECT_LT(Distance(), full * (3.5f - 0.1f) / 4);  // this side of the leg's near face (z -3.5)
            EXPECT_GT(Distance(), rig->minDistance);
        }
        EXPECT_NEAR(rig->pulledDistance, Distance(), 0.01f);
        // Whatever the pull-in, the camera stays on the line from the look point to its place.
        Vec3 along = (camera->position() - Look()) * (1.0f / Distance());
        EXPECT_NEAR(along.y, 1.5f / full, 2e-3f);
        EXPECT_NEAR(along.z, -4 / full, 2e-3f);
        post->SetActive(false);
        Frames(300);
    }
}

TEST_F(CameraPullIn, ComesInAtOnceAndGlidesBackOutWhenTheWayClears) {
    Frames(2);
    EXPECT_NEAR(Distance(), full, 0.01f);
    auto* post = Box("Post", {0, 1.25f, -2.2f}, {3, 3, 0.4f});
    Frames(1);
    float in = Distance();
    EXPECT_LT(in, full * 0.5f);
    post->SetActive(false);
    Frames(1);
    EXPECT_GT(Distance(), in);
    EXPECT_LT(Distance(), in + 0.2f);  // not back in one jump
    Frames(300);
    EXPECT_NEAR(Distance(), full, 0.01f);
}

TEST_F(CameraPullIn, DropsBelowATopAboveInsteadOfComingIn) {
    // A table top at 1.2-1.4 over the mouse and the camera's place: the camera goes under it, keeping its distance.
    Box("Top", {0, 1.3f, -2}, {6, 0.2f, 8});
    Frames(2);
    EXPECT_NEAR(camera->position().y, 1.2f - 0.3f, 0.02f);
    EXPECT_NEAR(camera->position().z, -4, 0.05f);
    EXPECT_NEAR(camera->position().x, 0, 1e-3f);
}

}  // namespace
