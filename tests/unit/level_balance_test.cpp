// What a new player is told and meets on each level must hold. Wherever a level holds a creature that bites, the
// mouse's bite kills it in 8 to 15 presses, as on the fight levels (a level left with the default two-ray bite,
// 20 a press against 1500, would need 68, which no player survives). And a cat catches by distance alone, through
// furniture and whichever way it faces, so no cat level's tip may promise that hiding or the cat looking away helps;
// and the "Cat" light turns red by distance too, so the first cat level's tip says what the red light means.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "combat/PlayerAttack.h"
#include "combat/floatinghealth.h"
#include "core/level_catalog.h"
#include "level_engine.h"
#include "objectives/IndicateCat.h"
#include "platform/engine.h"

namespace {

class LevelBalance : public LevelFixture {};

// The presses of the attack button with every ray striking that bring a creature's bar below the kill line.
int BitesToKill(const game::PlayerAttack& bite) {
    const float perBite = game::PlayerAttack::kBiteDamage * static_cast<float>(bite.RayCast.size());
    if (perBite <= 0) return 0;
    const float killBelow = game::floatinghealth::kFullHealth * game::PlayerAttack::kKillBar;
    int k = 0;
    for (float h = game::floatinghealth::kFullHealth; h >= killBelow; h -= perBite) ++k;
    return k;
}

TEST_F(LevelBalance, EveryCreatureAPlayerMeetsDiesIn8To15Bites) {
    for (int level = 1; level <= 18; ++level) {
        SCOPED_TRACE("Level" + std::to_string(level));
        mg::DataError err;
        ASSERT_TRUE(engine.LoadSceneNow(level, err)) << err.Message();
        engine.Frame(1.0f / 60);
        int creatures = 0;
        engine.ForEachObject([&](mg::GameObject* o) {
            if (o->activeInHierarchy() && o->GetComponent<game::floatinghealth>()) ++creatures;
            return true;
        });
        if (creatures == 0) continue;
        const auto* bite = engine.FindObjectOfType<game::PlayerAttack>();
        ASSERT_NE(bite, nullptr);
        const int bites = BitesToKill(*bite);
        EXPECT_GE(bites, 8);
        EXPECT_LE(bites, 15);
    }
}

TEST_F(LevelBalance, NoCatLevelTipPromisesThatHidingOrTheCatLookingAwayHelps) {
    int catLevels = 0;
    for (int level = 1; level <= 18; ++level) {
        SCOPED_TRACE("Level" + std::to_string(level));
        mg::DataError err;
        ASSERT_TRUE(engine.LoadSceneNow(level, err)) << err.Message();
        if (!engine.FindObjectOfType<game::IndicateCat>()) continue;
        ++catLevels;
        std::string tip = game::LevelCatalog::Loaded(engine.assets).Find(level)->tip;
        std::transform(tip.begin(), tip.end(), tip.begin(), [](unsigned char c) { return std::tolower(c); });
        for (const char* promise : {"hide", "hiding", "turns away", "looks away", "out of sight", "sees you"})
            EXPECT_EQ(tip.find(promise), std::string::npos) << "\"" << promise << "\" in: " << tip;
    }
    EXPECT_EQ(catLevels, 3);  // 9, 10 and 12
}

TEST_F(LevelBalance, TheFirstCatLevelsTipSaysTheRedCatLightMeansACatIsNear) {
    for (int level = 1; level <= 18; ++level) {
        mg::DataError err;
        ASSERT_TRUE(engine.LoadSceneNow(level, err)) << err.Message();
        if (!engine.FindObjectOfType<game::IndicateCat>()) continue;
        SCOPED_TRACE("Level" + std::to_string(level));
        std::string tip = game::LevelCatalog::Loaded(engine.assets).Find(level)->tip;
        std::transform(tip.begin(), tip.end(), tip.begin(), [](unsigned char c) { return std::tolower(c); });
        for (const char* words : {"cat light", "red", "near", "keep away"})
            EXPECT_NE(tip.find(words), std::string::npos) << "no \"" << words << "\" in: " << tip;
        return;
    }
    FAIL() << "no cat level";
}

}  // namespace
