// The autopilot: a player made of code. After every frame it looks at the level as a player looks at the screen
// (its own mouse, the items, the creatures and the cats, the buttons that are shown), acts on what it saw a
// reaction time ago, finds its way on the level's navigation mesh, and plays only through the inputs a player has:
// the on-screen stick's two axes and presses of the on-screen buttons, sent as console commands (`axis`, `click`,
// `down`, `up`), so that a run can be written down as a console script and played again.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/ref.h"

namespace mg {
class Engine;
class GameObject;
class Button;
}  // namespace mg

namespace app {

// How a kind of player plays. One row per kind; the rows are fixed before levels are tuned to them.
struct Skill {
    const char* name;
    float pressesPerSecond;  // at most this many presses of the attack button a second
    float reaction;          // seconds from something happening to the autopilot acting on it
    bool boost;              // holds the boost button on open stretches
    bool shop;               // buys in the level's shop (no kind does: a new player has no coins)
    bool heedsCats;          // judges each cat's course; false: heads straight for the goal
    float aim;               // degrees off a creature's centre at which a bite is tried
    float catShare;          // share of the distance at which the cat light turns red that is kept from a cat
    float spaces;            // with its health below this, bites from beyond a creature's bite, backing off as it
                             // comes on and out of a lunge (above 1: always)
};

const Skill* FindSkill(std::string_view name);
const std::vector<Skill>& Skills();
std::string SkillNames();  // "novice, expert or naive"

// One thing seen on the screen.
struct Seen {
    // Which object, to follow it from one look to the next: its handle, so one freed meanwhile never passes for a
    // new object made where it was.
    mg::Handle id;
    mg::Vec3 position;
    float health = 1;          // creatures: the fill of the health bar over them
    bool windingUp = false;    // creatures: squatting to lunge
    bool dazed = false;        // creatures: standing dazed after a lunge that missed
};

// One look at the level.
struct Sight {
    double time = 0;
    float health = 0;   // the health meter
    float shield = 0;   // the shield meter
    mg::Vec3 me;        // where its own mouse is
    std::vector<Seen> food, water, pickups, drops, finishes, enemies, cats;
    std::vector<Seen> snacks;  // the fight levels' healing crumbs (their map markers)
    bool eatShown = false, drinkShown = false, collectShown = false, dropShown = false;
    bool carrying = false;  // the mouse holds an item in its mouth
    bool catLight = false;  // the cat light is red
    bool over = false;      // the clear or fail panel is shown
};

class Autopilot {
public:
    // Runs one console command ("axis Vertical 1", "click /Level/Canvas/Attack"); false stops the autopilot.
    using Act = std::function<bool(const std::string& line)>;

    Autopilot(mg::Engine& engine, const Skill& skill, Act act);

    // After every frame: look, decide, and send the inputs for the next frame. False once an input was refused.
    bool Step(double now);

    // The console path of an object, checked to resolve to it (a full path from its root, or @Button[i]).
    static std::string PathOf(mg::Engine& engine, mg::GameObject* object);

    int bites() const { return bites_; }  // presses of the attack button so far
    // What it has learnt from what it saw: the farthest a bite of its own struck from, and how near a cat was
    // when the cat light was red (0 before it has seen the light red).
    float biteReach() const { return biteReach_; }
    float catAlert() const { return catAlert_; }
    float foeReach() const { return foeReach_; }  // how far the nearest creature was when the mouse was bitten

private:
    enum class Goal { None, Fight, Eat, Drink, Collect, Drop, Finish };
    struct Plan {
        Goal goal = Goal::None;
        mg::Vec3 where;
        mg::Handle id;
    };

    void FindControls();
    Sight Look(double now) const;
    const Sight& Recalled(double now) const;  // the look a reaction time ago
    Plan Choose(const Sight& s);
    void Drive(const Plan& plan, const Sight& s, double now);
    void Fight(const Plan& plan, const Sight& s, double now);
    // Finds (at most every few tenths of a second) the way on the navigation mesh to `to`, in route_.
    void Route(mg::Vec3 to, double now);
    // The stick's axes that steer along route_ to `to`, clear of the cats; `arrive` slows down near it.
    void Walk(mg::Vec3 to, const Sight& s, double now, bool arrive, float& forward, float& turn);
    float RouteLength() const;  // from the mouse along route_
    bool CatsAllow(const std::vector<mg::Vec3>& route, float speed, const Sight& s, double now) const;
    bool Evade(const Sight& s, double now, float& forward, float& turn);
    mg::Vec3 CatVelocity(const ::app::Seen& cat, const Sight& s) const;
    float CatKeep() const;  // how near a cat may come: a share of the red light's distance, once seen

    void SetAxes(float forward, float turn);
    void Hold(const std::string& path, bool& held, bool on);
    void Press(const std::string& path);
    bool Send(const std::string& line);
    mg::Button* ButtonAt(const std::string& path) const;

    mg::Engine& engine_;
    const Skill skill_;
    Act act_;
    bool ok_ = true;

    // Controls found on the screen.
    mg::GameObject* player_ = nullptr;
    std::string attackPath_, boostPath_, eatPath_, drinkPath_, collectPath_, dropPath_;
    // Learnt while playing, from what a player sees: a bite that lowers a creature's health bar struck from the
    // distance it was pressed at; the cat light's red says a cat is near.
    float biteReach_;
    float catAlert_ = 0;
    float foeReach_ = 0;
    float pressDistance_ = 0;       // how far the creature was at the last press
    int bites_ = 0;

    std::deque<Sight> looks_;
    // What the autopilot is doing.
    float forward_ = 0, turn_ = 0;  // the stick as last sent
    bool boostHeld_ = false, eatHeld_ = false, drinkHeld_ = false;
    mg::Handle foe_;                // the creature being fought
    float foeHealth_ = 2;           // its health bar at the last bite
    int misses_ = 0;                // bites in a row that did not lower it
    double standBackUntil_ = -1;    // backing off a creature too close to bite
    double lastPress_ = -1e9;
    double nextClick_ = 0;          // earliest time for the next tap of collect or drop
    // Path following.
    std::vector<mg::Vec3> route_;
    mg::Vec3 routeTarget_;
    double routeTime_ = -1e9;
    // Getting unstuck.
    mg::Vec3 stuckFrom_;
    double stuckSince_ = 0, backUntil_ = -1;
    float backTurn_ = 1;
};

}  // namespace app
