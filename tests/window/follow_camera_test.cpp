// The follow camera never shows what lies outside the level: backing the mouse into each wall and into each corner
// of a room, the camera's near plane (what it draws from, as wide as the widest phone held sideways) stays inside
// the room's walls, so no view cuts through a wall into the empty space behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "level/RoomShell.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "level_fixture.h"

namespace {

class FollowCamera : public ::testing::TestWithParam<const char*>, protected testlevel::LevelFixture {};

TEST_P(FollowCamera, BackingIntoWallsAndCornersNeverLooksPastThem) {
    ASSERT_TRUE(Boot(GetParam()));
    auto* room = engine.FindObjectOfType<game::RoomShell>(true);
    ASSERT_NE(room, nullptr);
    const float hx = room->size.x / 2, hz = room->size.z / 2;
    const mg::Vec3 c = room->center;
    constexpr float kAspect = 2400.0f / 1080;  // the widest screen played on
    constexpr float kGap = 0.35f;               // the mouse's middle from the wall
    // Backing into each wall's middle and into each corner, facing away from it.
    struct Spot {
        float x, z;
    };
    const Spot spots[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const Spot& s : spots) {
        mg::GameObject* mouse = engine.FindWithTag("Player");
        ASSERT_NE(mouse, nullptr);
        const mg::Vec3 at{c.x + s.x * (hx - kGap), 0.05f, c.z + s.z * (hz - kGap)};
        mouse->SetPosition(at);
        mouse->SetRotation(mg::LookRotation(mg::Vec3{-s.x, 0, -s.z}.Normalized()));
        Command("call @CameraFollow.Snap");  // as after any teleport
        Command("axis Vertical -1");
        for (int frame = 0; frame < 120; ++frame) {
            Command("frames 1");
            if (frame < 60) continue;
            const mg::Camera* cam = mg::Camera::Main(engine);
            ASSERT_NE(cam, nullptr);
            const mg::GameObject* o = cam->gameObject();
            const float hh = cam->nearClip * std::tan(cam->VerticalFov(kAspect) * 0.5f * 0.017453293f);
            const float hw = hh * kAspect;
            for (int k = 0; k < 4; ++k) {
                const mg::Vec3 p = o->position() + o->forward() * cam->nearClip + o->right() * (k & 1 ? hw : -hw) +
                                   o->up() * (k & 2 ? hh : -hh);
                EXPECT_TRUE(std::fabs(p.x - c.x) < hx && std::fabs(p.z - c.z) < hz && p.y < room->size.y && p.y > 0)
                    << GetParam() << ", backing from (" << at.x << ", " << at.z << "): the camera at (" << o->position().x
                    << ", " << o->position().y << ", " << o->position().z << ") draws from (" << p.x << ", " << p.y
                    << ", " << p.z << "), past the walls";
            }
            if (HasFailure()) return;
        }
        Command("axis Vertical 0");
    }
}

// Among table and chair legs (level 9's kitchen table at (7, 0) with a chair at (6, -3)) the camera pulls in and
// stays behind the mouse: the stick walks the mouse forward, so a view swung to the side would turn "up" on the
// stick into a walk across the screen.
TEST(FollowCameraAmongLegs, StaysBehindTheMouse) {
    testlevel::LevelFixture level;
    ASSERT_TRUE(level.Boot("Level9"));
    struct Spot {
        float x, z, heading;
    };
    // Under the table by its near legs, the chair's legs behind; among the chair's legs; under the table's middle
    // facing along it and across it; by a far leg facing back towards the chair.
    const Spot spots[] = {{6.1f, -0.3f, 15}, {5.9f, -2.6f, 0}, {7, 0, 90}, {7.5f, 0.5f, 270}, {8.5f, 1, 180}, {5, -1.8f, 30}};
    for (const Spot& s : spots) {
        mg::GameObject* mouse = level.engine.FindWithTag("Player");
        ASSERT_NE(mouse, nullptr);
        mouse->SetPosition({s.x, 0.01f, s.z});
        mouse->SetRotation(mg::Quat::Euler(0, s.heading, 0));
        level.Command("call @CameraFollow.Snap");
        // Standing, then walking on a little.
        for (int frame = 0; frame < 75; ++frame) {
            level.Command(frame < 30 ? "axis Vertical 0" : "axis Vertical 0.6");
            level.Command("frames 1");
            if (frame < 20) continue;
            const mg::Camera* cam = mg::Camera::Main(level.engine);
            ASSERT_NE(cam, nullptr);
            const mg::Vec3 view{cam->gameObject()->forward().x, 0, cam->gameObject()->forward().z};
            const mg::Vec3 ahead{mouse->forward().x, 0, mouse->forward().z};
            const float off = std::acos(std::clamp(mg::Dot(view.Normalized(), ahead.Normalized()), -1.0f, 1.0f)) * 57.29578f;
            EXPECT_LT(off, 30) << "from (" << s.x << ", " << s.z << ") heading " << s.heading << ", frame " << frame
                               << ": the mouse at (" << mouse->position().x << ", " << mouse->position().z
                               << ") and the camera's view turned " << off << " degrees from its heading";
            if (::testing::Test::HasFailure()) return;
        }
        level.Command("axis Vertical 0");
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, FollowCamera, ::testing::Values("Level4", "Level11", "Level13", "Level17", "Level3", "Level7", "Level12", "Level18"));

}  // namespace
