// A killable creature's health and its small floating health bar. The player's bite takes health away through
// Hit; the bar shows what is left and floats over the creature only while the creature is in the player's fight:
// the nearest creature within reach of the bar (the one the camera frames), one close enough to bite, or one the
// player bit a moment ago. Several bars never pile up: a bar that would cover the bar of a creature that comes
// first (the nearest, then the closer) is not shown, nor is a bar that would cover an element of the HUD (the
// target arrow's keep-off list: the meters, the labels, the map, the controls); the nearest creature's, while it
// is close enough to bite, keeps off the map only.
#pragma once

#include "platform/behaviour.h"

namespace mg {
class Image;
}  // namespace mg

namespace game {

class floatinghealth : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<floatinghealth>& t);

    // Every creature starts at full health, whatever its scene holds.
    static constexpr float kFullHealth = 1500;
    // The bar shows while the player is closer than this (and the creature is in the fight).
    static constexpr float kShowDistance = 8;
    // Within this of the player a creature is in the fight (it bites or is about to), nearest or not...
    static constexpr float kFightDistance = 2.5f;
    // ...and for this long after the player's latest bite.
    static constexpr float kBittenMemory = 3;

    float health = kFullHealth;  // not limited below: it may go negative
    float maxHealth = kFullHealth;
    mg::Ref<mg::Image> healthBar;       // its fill is health / maxHealth after each hit
    mg::Ref<mg::GameObject> Player;     // the object tagged "Player", found afresh every frame
    mg::Ref<mg::GameObject> LifeEnemy;  // the floating bar's root, shown or hidden by distance

    void Hit(float damage);

    void Start() override;
    void Update() override;

private:
    // Whether the creature is in the player's fight, `nearest` being the creature nearest the player.
    bool InFight(const mg::GameObject& player, const floatinghealth* nearest) const;
    // Whether its bar may show: in the fight, off the HUD and off the bars that come first.
    bool ShowsBar(const mg::GameObject& player) const;
    // The bar's box on the screen (window pixels, y down) as the camera shown sees it; false when it cannot be
    // seen (no camera, behind it, not measured).
    bool ScreenBox(float box[4]) const;
    float sinceBitten_ = 1e9f;
};

}  // namespace game
