// A killable creature's health and its small floating health bar. The player's bite takes health away through
// Hit; the bar shows what is left and floats over the creature only while the player is near.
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
    // The bar shows while the player is closer than this.
    static constexpr float kShowDistance = 8;

    float health = kFullHealth;  // not limited below: it may go negative
    float maxHealth = kFullHealth;
    mg::Ref<mg::Image> healthBar;       // its fill is health / maxHealth after each hit
    mg::Ref<mg::GameObject> Player;     // the object tagged "Player", found afresh every frame
    mg::Ref<mg::GameObject> LifeEnemy;  // the floating bar's root, shown or hidden by distance

    void Hit(float damage);

    void Start() override;
    void Update() override;
};

}  // namespace game
