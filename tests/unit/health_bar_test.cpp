// The player's health bar reads empty when the mouse dies. The mouse dies below a line above zero, so a bar drawn
// to its plain fill still showed a red sliver when "Bitten too many times" came up; the bar draws the health above
// that line instead, without changing when the mouse dies.
#include <gtest/gtest.h>

#include "level/GamePlay.h"
#include "level_engine.h"
#include "platform/engine.h"
#include "platform/ui/ui.h"

namespace {

constexpr float kFrame = 1.0f / 60;

TEST(MeterFill, AMeterDrawsTheFillAboveItsEmptyLine) {
    struct Case {
        float emptyAt, fill, drawn;
    };
    const Case cases[] = {
        {0, 0.03f, 0.03f},        {0, 1, 1},          // a plain meter draws its fill
        {0.0501f, 1, 1},          {0.0501f, 0.0501f, 0}, {0.0501f, 0.03f, 0},
        {0.0501f, 0.52505f, 0.5f}, {1, 0.99f, 0},      {1, 1, 1},
    };
    for (const Case& c : cases) {
        mg::Image img;
        img.emptyAt = c.emptyAt;
        img.SetFillAmount(c.fill);
        EXPECT_NEAR(img.DrawnFill(), c.drawn, 1e-5f) << "empty at " << c.emptyAt << ", fill " << c.fill;
    }
}

class HealthBar : public LevelFixture {};

TEST_F(HealthBar, BittenToDeathTheHealthBarsReadEmptyAndNotBefore) {
    mg::DataError err;
    ASSERT_TRUE(engine.LoadSceneNow(4, err)) << err.Message();
    engine.Frame(kFrame);
    auto* level = engine.FindObjectOfType<game::GamePlay>();
    mg::GameObject* mouse = engine.FindWithTag("Player");
    mg::GameObject* rat = engine.FindByName("Rat1");
    ASSERT_TRUE(level && mouse && rat);
    for (mg::Image* bar : {level->Life.get(), level->Shop_Life.get()}) {
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->emptyAt, game::GamePlay::kDeathLife);
    }
    level->Life->SetFillAmount(0.2f);
    level->Shop_Life->SetFillAmount(0.2f);
    // The rat bites from in front of the mouse until the mouse dies.
    int frames = 0;
    while (level->Life->fillAmount() >= game::GamePlay::kDeathLife && frames++ < 5000) {
        rat->SetPosition(mouse->position() + mouse->forward() * 0.9f);
        rat->SetRotation(mg::LookRotation(mouse->forward() * -1.0f));
        engine.Frame(kFrame);
        if (level->Life->fillAmount() >= game::GamePlay::kDeathLife + 0.01f) EXPECT_GT(level->Life->DrawnFill(), 0);
    }
    ASSERT_LT(level->Life->fillAmount(), game::GamePlay::kDeathLife);
    EXPECT_GT(level->Life->fillAmount(), 0.04f);  // what used to draw as a sliver
    EXPECT_EQ(level->Life->DrawnFill(), 0);
    EXPECT_EQ(level->Shop_Life->DrawnFill(), 0);
}

}  // namespace
