// Small props do not hide the mouse: walking the mouse into level 3's grass tuft at (-4, 0) with the camera behind,
// the tuft fades while it stands between the camera and the mouse and comes back solid once the mouse has walked
// clear of it; a tuft elsewhere and the furniture the camera keeps clear of by itself never fade.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/render/mesh_renderer.h"
#include "level_fixture.h"

namespace {

class SeeThroughProps : public ::testing::Test, protected testlevel::LevelFixture {
protected:
    // The model of the prop named `prop` in the room.
    const mg::MeshRenderer* Drawn(const std::string& prop) {
        const mg::GameObject* o = engine.FindByName(prop);
        o = o ? o->Child("Model") : nullptr;
        return o ? o->GetComponent<mg::MeshRenderer>() : nullptr;
    }
};

TEST_F(SeeThroughProps, ATuftBetweenTheCameraAndTheMouseFadesAndComesBack) {
    ASSERT_TRUE(Boot("Level3"));
    const mg::MeshRenderer* tuft = Drawn("GrassTuft2");
    const mg::MeshRenderer* other = Drawn("GrassTuft3");
    ASSERT_NE(tuft, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(tuft->seeThrough);
    mg::GameObject* mouse = engine.FindWithTag("Player");
    ASSERT_NE(mouse, nullptr);
    // Facing +x just past the tuft's middle: the camera stands behind, the tuft in between.
    struct Case {
        float x;       // the mouse's place along the tuft's row (z 0), facing +x
        bool faded;    // the tuft drawn see-through (at most half solid) after a moment, else solid
    };
    const Case cases[] = {{-3.7f, true}, {-2.6f, true}, {2.0f, false}, {-6.5f, false}};
    for (const Case& c : cases) {
        mouse->SetPosition({c.x, 0.01f, 0});
        mouse->SetRotation(mg::Quat::Euler(0, 90, 0));
        Command("call @CameraFollow.Snap");
        Command("frames 60");
        if (c.faded)
            EXPECT_LT(tuft->fade, 0.5f) << "the mouse at x " << c.x << ", the tuft in front of the camera";
        else
            EXPECT_GT(tuft->fade, 0.98f) << "the mouse at x " << c.x << ", the tuft out of the way";
        EXPECT_FLOAT_EQ(other->fade, 1) << "a tuft nowhere near the view, the mouse at x " << c.x;
    }
}

TEST_F(SeeThroughProps, FurnitureTheCameraKeepsClearOfStaysSolid) {
    // Under level 9's table, among its legs: the table is not a see-through prop.
    ASSERT_TRUE(Boot("Level9"));
    const mg::MeshRenderer* table = Drawn("Table1");
    ASSERT_NE(table, nullptr);
    mg::GameObject* mouse = engine.FindWithTag("Player");
    ASSERT_NE(mouse, nullptr);
    mouse->SetPosition({7, 0.01f, -0.5f});
    mouse->SetRotation(mg::Quat::Euler(0, 0, 0));
    Command("call @CameraFollow.Snap");
    Command("frames 30");
    EXPECT_FLOAT_EQ(table->fade, 1);
}

}  // namespace
