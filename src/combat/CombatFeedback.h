// What the player sees and hears of a fight, beyond the numbers the fight itself keeps: a floating number over a
// creature at each bite of the mouse (what the bite took from it) and the creature's flash and knock; and at each
// creature bite (one cycle of its attack clip that drained the health meter) a number by the mouse's health bar,
// the "bitten" sound, a red pulse round the screen's edge and a flinch of the mouse. One in every level, on the
// play overlay, so that it hides with the overlay when the level ends.
//
// Numbers stay readable in a quick fight: bites that follow each other within `mergeTime` add up into one number
// that grows where it stands (over the creature for the mouse's bites; by the health bar for the mouse's losses),
// instead of a new number each time.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/math.h"

namespace mg {
class Image;
class Text;
}  // namespace mg

namespace game {

class FloatingDamage;
class FloatingDamagePooler;

class CombatFeedback : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<CombatFeedback>& t);

    static constexpr int kFlinchLayer = 3;  // above the bite (1) and the death (2), so it shows over both
    static constexpr const char* kFlinchClip = "hurt";

    mg::Ref<FloatingDamagePooler> pool;  // the numbers
    mg::Ref<mg::Image> edgePulse;        // the red rim over the screen
    mg::Ref<mg::GameObject> numbers;     // the numbers' canvas: hidden while a cut-away camera shows
    // The mouse's losses, beside its health bar ("-12"); without it they float over the mouse.
    mg::Ref<mg::Text> lossText;
    float mergeTime = 1.0f;  // seconds within which a next bite adds to the number shown
    float lossShowTime = 1.2f;  // seconds the loss stays after the latest bite, then fades
    float pulseTime = 0.5f;                // seconds the rim takes to fade
    // Where a creature's number stands: over its bar's top by numberOverBar canvas units (clear of the target arrow
    // that points at the bar), or creatureNumberHeight world units above its feet while it shows no bar.
    float numberOverBar = 72;
    float creatureNumberHeight = 1.4f;
    float mouseNumberHeight = 0.7f;
    mg::Color struckColor{1, 0.85f, 0.25f, 1};
    mg::Color bittenColor{1, 0.3f, 0.25f, 1};
    // Numbers shown close together stand side by side instead of piling up: each goes to the lane (an x offset
    // of laneWidth canvas units, lanes centred on the point) whose last number is the oldest, so a lane is
    // only used again once its number has risen clear.
    int lanes = 5;  // 1 to 8
    float laneWidth = 50;
    float riseStep = 3;  // canvas units a fight's number rises per step of its item (faster than the template's)

    // The mouse's bite struck `creature` for `damage` (all its rays together).
    void CreatureStruck(mg::GameObject* creature, float damage, mg::Vec3 from);
    // A creature bit `victim` (the mouse, or the companion a rat's bite reached); `meterPercent` is what one bite
    // takes from the health meter, in hundredths.
    void Bitten(mg::GameObject* victim, int meterPercent);
    // The console's way to see the pulse and flinch alone.
    void Pulse();

    // The level's feedback, or null in a scene without one.
    static CombatFeedback* Find();

    void LateUpdate() override;

private:
    FloatingDamage* Number(const std::string& text, mg::Vec3 at, mg::Color color);
    // The lane the next number takes: the one used longest ago (never used counts as oldest), lowest first.
    int NextLane();
    float pulseLeft_ = 0;
    // A number that may still grow: whose it is, the item showing it, its total and the game time of its latest
    // bite.
    struct Running {
        const mg::GameObject* who = nullptr;
        FloatingDamage* item = nullptr;
        int total = 0;
        double last = -1e9;
    };
    std::vector<Running> running_;
    Running loss_;            // the mouse's losses beside its health bar (item unused)
    float lossAlpha_ = 0;     // what the loss text shows of its colour
    static constexpr int kMaxLanes = 8;
    double laneUsed_[kMaxLanes] = {-1e9, -1e9, -1e9, -1e9, -1e9, -1e9, -1e9, -1e9};  // game time each lane last showed a number
};

}  // namespace game
