#include "combat/floatinghealth.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/BarOverHead.h"
#include "core/tags.h"
#include "level/GamePlay.h"
#include "level/TargetPointer.h"
#include "platform/engine.h"
#include "platform/gfx/ui_layout.h"
#include "platform/minimap/minimap.h"
#include "platform/render/camera.h"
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
    sinceBitten_ += mg::Time::deltaTime();
    if (!LifeEnemy) return;
    // Without a player there is nobody to be near: the bar stays hidden. Drawn in the world, the bar would show
    // over the dim of a full-screen panel of the level (in the shop it read as a second shield bar), so it hides
    // while one is up.
    LifeEnemy->SetActive(Player && !GamePlay::PanelOver && ShowsBar(*Player));
}

bool floatinghealth::InFight(const mg::GameObject& player, const floatinghealth* nearest) const {
    const float d = mg::Distance(gameObject()->position(), player.position());
    if (d >= kShowDistance) return false;
    return this == nearest || d < kFightDistance || sinceBitten_ < kBittenMemory;
}

namespace {
bool Overlap(const float a[4], const float b[4]) { return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3]; }
}  // namespace

bool floatinghealth::ScreenBox(float box[4]) const {
    const mg::Camera* cam = mg::Camera::Current();
    const auto* over = LifeEnemy ? LifeEnemy->GetComponent<BarOverHead>() : nullptr;
    const mg::GameObject* back = LifeEnemy ? LifeEnemy->Child("Back") : nullptr;
    if (!cam || !over || !back) return false;
    const mg::GameObject* eye = cam->gameObject();
    const mg::Vec3 s = back->worldScale();
    const mg::Vec3 right = eye->right() * (std::fabs(s.x) * 0.5f), up = eye->up() * (std::fabs(s.y) * 0.5f);
    const mg::Vec3 middle = over->Top() - up;
    box[0] = box[1] = std::numeric_limits<float>::max();
    box[2] = box[3] = std::numeric_limits<float>::lowest();
    for (int k = 0; k < 4; ++k) {
        const mg::Vec3 p = cam->WorldToScreenPoint(middle + right * (k & 1 ? 1.0f : -1.0f) + up * (k & 2 ? 1.0f : -1.0f));
        if (p.z <= 0) return false;
        const float y = mg::Camera::screenHeight - p.y;
        box[0] = std::min(box[0], p.x), box[2] = std::max(box[2], p.x);
        box[1] = std::min(box[1], y), box[3] = std::max(box[3], y);
    }
    return true;
}

bool floatinghealth::ShowsBar(const mg::GameObject& player) const {
    const mg::Engine& engine = mg::Engine::Current();
    const std::vector<floatinghealth*> all = engine.FindObjectsOfType<floatinghealth>();
    const floatinghealth* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const floatinghealth* h : all) {
        const float d = mg::Distance(h->gameObject()->position(), player.position());
        if (d < best) best = d, nearest = h;
    }
    if (!InFight(player, nearest)) return false;
    float mine[4];
    if (!ScreenBox(mine)) return true;  // not on the screen: nothing to cover
    const int w = static_cast<int>(mg::Camera::screenWidth), h = static_cast<int>(mg::Camera::screenHeight);
    // Off the HUD; the nearest creature's while it is close enough to bite only off the map: the camera frames
    // that fight, and its bar is the one to read, over a label or a meter's end for a moment if need be.
    const float myDistance = mg::Distance(gameObject()->position(), player.position());
    const bool fought = this == nearest && myDistance < kFightDistance;
    const auto* pointer = engine.FindObjectOfType<TargetPointer>();
    if (pointer && pointer->arrow) {
        for (const auto& keep : pointer->arrow->avoid) {
            mg::gfx::Rect r;
            if (!keep || !keep->activeInHierarchy() || (fought && !keep->GetComponent<mg::Minimap>())) continue;
            if (!mg::gfx::RectOf(keep, w, h, r)) continue;
            const float hud[4] = {r.x0, r.y0, r.x1, r.y1};
            if (Overlap(mine, hud)) return false;
        }
    }
    // Off the bars that come first: the nearest creature's, then the closer ones'.
    const auto me = std::find(all.begin(), all.end(), this);
    for (auto it = all.begin(); it != all.end(); ++it) {
        const floatinghealth* other = *it;
        if (other == this || this == nearest || !other->LifeEnemy || !other->InFight(player, nearest)) continue;
        const float d = mg::Distance(other->gameObject()->position(), player.position());
        const bool first = other == nearest || d < myDistance || (d == myDistance && it < me);
        float theirs[4];
        if (first && other->ScreenBox(theirs) && Overlap(mine, theirs)) return false;
    }
    return true;
}

void floatinghealth::Hit(float damage) {
    sinceBitten_ = 0;
    health -= damage;
    // The image keeps its fill within 0..1, so a health below zero shows an empty bar.
    if (healthBar && maxHealth != 0) healthBar->SetFillAmount(health / maxHealth);
}

}  // namespace game
