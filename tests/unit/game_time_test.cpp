// Frames without game time: while the game is paused (time scale 0) or a full-screen ad holds its time, frames go
// on (the panels answer, the ad plays) but nothing that game time drives may change: no bite drains a meter, no
// creature moves, no portion fills, no clock runs, nothing turns. Each case below puts a level into one situation,
// shows that the quantity moves while time runs, then stops time both ways and runs five seconds of frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/game_types.h"
#include "level_engine.h"
#include "combat/Animal_attack.h"
#include "combat/EnemyAttack.h"
#include "core/level_catalog.h"
#include "level/GamePlay.h"
#include "menu/SpinLogic.h"
#include "objectives/DrinkWater.h"
#include "objectives/EatFood.h"
#include "objectives/PatrolBehavior.h"
#include "objectives/RingRotate.h"
#include "platform/anim/animation.h"
#include "platform/controls/controls.h"
#include "platform/engine.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics.h"
#include "platform/store/progress_store.h"
#include "platform/ui/ui.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class GameTime : public LevelFixture {
public:

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    game::GamePlay* Level() { return engine.FindObjectOfType<game::GamePlay>(); }
    mg::GameObject* Player() { return engine.FindWithTag("Player"); }
    // Puts a creature `distance` in front of the player, facing it.
    void InFrontOfPlayer(mg::GameObject* creature, float distance) {
        mg::GameObject* p = Player();
        creature->SetPosition(p->position() + p->forward() * distance);
        creature->SetRotation(mg::LookRotation(p->forward() * -1.0f));
    }
    mg::GameObject* Named(const char* name) { return engine.FindByName(name); }
};

struct Case {
    const char* what;
    int scene;
    std::function<void(GameTime&)> setup;
    std::function<float(GameTime&)> read;
};

struct Stop {
    const char* what;
    std::function<void(mg::Engine&, bool)> set;  // true: stop game time, false: let it run
};

TEST_F(GameTime, AFrameWithoutGameTimeChangesNothingGameTimeDrives) {
    const Case cases[] = {
        {"a rat's bite drains health", 4,
         [](GameTime& t) { t.InFrontOfPlayer(t.Named("Rat1"), 0.9f); },
         [](GameTime& t) { return t.Level()->Life->fillAmount(); }},
        {"a rat's bite drains the shield", 4,
         [](GameTime& t) {
             t.Level()->Shield->SetFillAmount(0.8f);
             t.Level()->Shop_Sheild->SetFillAmount(0.8f);
             t.InFrontOfPlayer(t.Named("Rat1"), 0.9f);
         },
         [](GameTime& t) { return t.Level()->Shield->fillAmount(); }},
        {"an animal's bite drains health", 13,
         [](GameTime& t) { t.InFrontOfPlayer(t.engine.FindObjectOfType<game::Animal_attack>()->gameObject(), 1.0f); },
         [](GameTime& t) { return t.Level()->Life->fillAmount(); }},
        {"a rat chases", 4,
         [](GameTime& t) { t.InFrontOfPlayer(t.Named("Rat1"), 5); },
         [](GameTime& t) { return mg::Distance(t.Named("Rat1")->position(), t.Player()->position()); }},
        {"an animal wanders", 13, [](GameTime&) {},
         [](GameTime& t) {
             const mg::Vec3 p = t.engine.FindObjectOfType<game::Animal_attack>()->gameObject()->position();
             return p.x * 1000 + p.z;
         }},
        {"eating fills the portion", 1,
         [](GameTime& t) { t.engine.FindObjectOfType<game::EatFood>()->FoodOnClickStart(); },
         [](GameTime& t) { return t.engine.FindObjectOfType<game::EatFood>()->FoodBar->fillAmount(); }},
        {"drinking fills health", 2,
         [](GameTime& t) { t.engine.FindObjectOfType<game::DrinkWater>()->FoodOnClickStart(); },
         [](GameTime& t) { return t.Level()->Life->fillAmount(); }},
        {"the countdown runs", 4, [](GameTime&) {}, [](GameTime& t) { return t.Level()->Timer; }},
        {"a cat walks its round", 9, [](GameTime&) {},
         [](GameTime& t) {
             const mg::Vec3 p = t.engine.FindObjectOfType<game::PatrolBehavior>()->gameObject()->position();
             return p.x * 1000 + p.z;
         }},
        {"a prop turns", 3, [](GameTime&) {},
         [](GameTime& t) { return t.engine.FindObjectOfType<game::RingRotate>()->gameObject()->forward().x; }},
        {"the menu's showcase spins", 0, [](GameTime&) {},
         [](GameTime& t) { return t.engine.FindObjectOfType<game::SpinLogic>()->gameObject()->forward().x; }},
    };
    const Stop stops[] = {
        {"paused", [](mg::Engine&, bool stop) { mg::Time::SetTimeScale(stop ? 0.0f : 1.0f); }},
        {"held by an ad", [](mg::Engine& e, bool stop) { e.time.held = stop; }},
    };
    for (const Case& c : cases) {
        for (const Stop& s : stops) {
            SCOPED_TRACE(std::string(c.what) + ", " + s.what);
            mg::DataError err;
            ASSERT_TRUE(engine.LoadSceneNow(c.scene, err)) << err.Message();
            Run(2);
            c.setup(*this);
            Run(10);
            const float before = c.read(*this);
            Run(30);
            const float running = c.read(*this);
            EXPECT_NE(running, before) << "does not move while time runs";

            s.set(engine, true);
            Run(300);
            EXPECT_EQ(c.read(*this), running);
            s.set(engine, false);
            Run(30);
            EXPECT_NE(c.read(*this), running) << "does not move again when time runs";
        }
    }
}

}  // namespace
