// The item-action buttons (eat, drink, pick up, drop) sit in one place, right above the Bite button, on every level
// that has them and at every screen size: a thumb that learnt Eat on level 1 once missed Drink on level 2, which
// stood a button's width further in.
#include <gtest/gtest.h>

#include <string>

#include "app/game_types.h"
#include "platform/engine.h"
#include "platform/gfx/ui_layout.h"
#include "platform/store/progress_store.h"
#include "screen_sizes.h"

namespace {

using testlevel::Name;
using testlevel::kSizes;

struct Action {
    const char* scene;
    const char* path;  // below the level's root object
};

const Action kActions[] = {
    {"Level1", "Canvas/PlayScreen/EatButton"},
    {"Level2", "Canvas/PlayScreen/DrinkButton"},
    {"Level3", "Canvas/Collect"},
    {"Level3", "Canvas/Drop"},
    {"Level8", "Canvas/Collect"},
    {"Level8", "Canvas/Drop"},
};

TEST(ActionButtons, EveryItemActionSitsInOnePlaceRightAboveBiteAtEverySize) {
    app::RegisterAllTypes();
    for (const auto s : kSizes) {
        bool first = true;
        mg::gfx::Rect place{};
        for (const Action& a : kActions) {
            SCOPED_TRACE(std::string(a.scene) + " " + a.path + " at " + Name(s));
            mg::Engine engine;
            engine.SetStore(mg::ProgressStore::InMemory());
            mg::DataError err;
            ASSERT_TRUE(engine.assets.Load(MG_TEST_ASSETS, err)) << err.Message();
            ASSERT_TRUE(engine.LoadSceneNow(engine.assets.BuildIndexOf(a.scene), err)) << err.Message();
            mg::GameObject* level = engine.FindByName("Level");
            ASSERT_NE(level, nullptr);
            mg::GameObject* button = level->Find(a.path);
            mg::GameObject* bite = level->Find("Canvas/Attack");
            ASSERT_NE(button, nullptr);
            ASSERT_NE(bite, nullptr);
            button->SetActive(true);
            const auto layout = mg::gfx::LayoutUi(engine, s.w, s.h);
            const auto* b = layout.Find(button);
            const auto* at = layout.Find(bite);
            ASSERT_NE(b, nullptr);
            ASSERT_NE(at, nullptr);
            const mg::gfx::Rect r = b->rect, k = at->rect;
            // Centred over Bite, above it with a small gap (y grows downwards), no further up than its own height.
            EXPECT_NEAR((r.x0 + r.x1) / 2, (k.x0 + k.x1) / 2, 1.0f);
            EXPECT_LT(r.y1, k.y0);
            EXPECT_LT(k.y0 - r.y1, r.h());
            // The level's teaching (the goal card, and level 1's hint box while a hint shows) never lies over it:
            // the hint "hold the eat button" once covered the very button it named on an upright phone.
            for (const char* teaching : {"Canvas/GoalCard", "Canvas/PlayScreen/HintPanel"}) {
                mg::GameObject* panel = level->Find(teaching);
                if (!panel) continue;
                panel->SetActive(true);
                const auto shown = mg::gfx::LayoutUi(engine, s.w, s.h);
                const mg::gfx::Rect t = shown.Find(panel)->rect;
                EXPECT_FALSE(t.x0 < r.x1 && r.x0 < t.x1 && t.y0 < r.y1 && r.y0 < t.y1) << teaching << " covers it";
            }
            if (first) place = r;
            first = false;
            EXPECT_NEAR(r.x0, place.x0, 0.5f);
            EXPECT_NEAR(r.y0, place.y0, 0.5f);
            EXPECT_NEAR(r.x1, place.x1, 0.5f);
            EXPECT_NEAR(r.y1, place.y1, 0.5f);
        }
    }
}

}  // namespace
