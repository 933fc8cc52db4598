// The level's result and shop panels dim the whole screen behind them, also when a banner keeps a strip of the
// screen for itself: the dim once stopped above the banner's row and a bright strip of floor showed either side
// of the banner. The panels' buttons still keep out of the strip, and the banner stays on top to be tapped.
#include <gtest/gtest.h>

#include <string>

#include "app/game_types.h"
#include "platform/engine.h"
#include "platform/gfx/ui_layout.h"
#include "platform/store/progress_store.h"
#include "platform/ui/ui.h"
#include "screen_sizes.h"

namespace {

using testlevel::Name;
using testlevel::kSizes;

TEST(PanelDim, ThePanelsDimEveryEdgeWhileTheirButtonsKeepOutOfTheBannersStrip) {
    app::RegisterAllTypes();
    mg::Engine engine;
    engine.SetStore(mg::ProgressStore::InMemory());
    mg::DataError err;
    ASSERT_TRUE(engine.assets.Load(MG_TEST_ASSETS, err)) << err.Message();
    ASSERT_TRUE(engine.LoadSceneNow(engine.assets.BuildIndexOf("Level4"), err)) << err.Message();
    mg::GameObject* canvas = engine.FindByName("Level")->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    canvas->Find("PlayScreen")->SetActive(false);
    for (const char* name : {"Clear", "Fail", "Shop"}) {
        mg::GameObject* panel = canvas->Find(name);
        ASSERT_NE(panel, nullptr);
        panel->SetActive(true);
        for (const auto s : kSizes) {
            SCOPED_TRACE(std::string(name) + " at " + Name(s));
            const float strip = 0.1f * s.h;
            mg::Canvas::reserved = {};
            mg::Canvas::reserved.bottom = strip;
            const auto layout = mg::gfx::LayoutUi(engine, s.w, s.h);
            const auto* dim = layout.Find(panel);
            ASSERT_NE(dim, nullptr);
            EXPECT_LE(dim->rect.x0, 0.5f);
            EXPECT_LE(dim->rect.y0, 0.5f);
            EXPECT_GE(dim->rect.x1, s.w - 0.5f);
            EXPECT_GE(dim->rect.y1, s.h - 0.5f);
            for (const auto* c : panel->children()) {
                const auto* n = layout.Find(c);
                if (n && c->GetComponent<mg::Button>()) EXPECT_LE(n->rect.y1, s.h - strip + 0.5f) << c->name;
            }
        }
        panel->SetActive(false);
    }
    mg::Canvas::reserved = {};
}

}  // namespace
