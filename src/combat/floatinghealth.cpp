#include "combat/floatinghealth.h"

#include "core/tags.h"
#include "level/GamePlay.h"
#include "platform/engine.h"
#include "platform/ui/ui.h"

namespace game {

void floatinghealth::Describe(mg::TypeBuilder<floatinghealth>& t) {
    t.field("health", &floatinghealth::health)
        .field("maxHealth", &floatinghealth::maxHealth)
        .field("healthBar", &floatinghealth::healthBar)
        .field("Player", &floatinghealth::Player)
        .field("LifeEnemy", &floatinghealth::LifeEnemy)
        .op("Hit", &floatinghealth::Hit);
}

void floatinghealth::Start() {
    health = kFullHealth;
    maxHealth = kFullHealth;
    Player = mg::Engine::Current().FindWithTag(kPlayerTag);
}

void floatinghealth::Update() {
    Player = mg::Engine::Current().FindWithTag(kPlayerTag);
    if (!LifeEnemy) return;
    // Without a player there is nobody to be near: the bar stays hidden.
    const bool near = Player && mg::Distance(gameObject()->position(), Player->position()) < kShowDistance;
    // Drawn in the world, the bar would show over the dim of a full-screen panel of the level (in the shop it
    // read as a second shield bar), so it hides while one is up.
    LifeEnemy->SetActive(near && !GamePlay::PanelOver);
}

void floatinghealth::Hit(float damage) {
    health -= damage;
    // The image keeps its fill within 0..1, so a health below zero shows an empty bar.
    if (healthBar && maxHealth != 0) healthBar->SetFillAmount(health / maxHealth);
}

}  // namespace game
