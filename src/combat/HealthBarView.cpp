/*
 * Recolours a health bar from its fill each frame and drives the blink and the trail by comparing
 * that fill with the one of the frame before.
 */
#include "combat/HealthBarView.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/ui/ui.h"

namespace game {

namespace {
constexpr mg::Color kFull{0.25f, 0.82f, 0.3f, 1};
constexpr mg::Color kHalf{0.98f, 0.8f, 0.15f, 1};
constexpr mg::Color kEmpty{0.9f, 0.16f, 0.12f, 1};

mg::Color Mix(mg::Color a, mg::Color b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}
}  // namespace

void HealthBarView::Describe(mg::TypeBuilder<HealthBarView>& t) {
    t.field("bar", &HealthBarView::bar).field("trail", &HealthBarView::trail);
}

// Both halves meet at kHalf, so the colour does not jump at 0.5. A fill of 0.75 gives a mix of
// (0.75 - 0.5) * 2 = 0.5, midway between yellow and green.
mg::Color HealthBarView::ColorFor(float fill) {
    const float f = std::clamp(fill, 0.0f, 1.0f);
    return f >= 0.5f ? Mix(kHalf, kFull, (f - 0.5f) * 2) : Mix(kEmpty, kHalf, f * 2);
}

// Starting from the current fill keeps a bar that begins partly empty from blinking as if bitten.
void HealthBarView::Start() {
    shown_ = bar ? bar->fillAmount() : 1;
    if (trail) trail->SetFillAmount(shown_);
}

void HealthBarView::LateUpdate() {
    if (!bar) return;
    const float dt = mg::Time::deltaTime();
    const float fill = bar->fillAmount();
    // Only a drop counts, not a rise; a further drop restarts both timers.
    if (fill < shown_ - 1e-6f) {
        blink_ = kBlinkTime;
        trailWait_ = kTrailDelay;
    }
    shown_ = fill;
    // The bar's own alpha is kept, so a fade set elsewhere survives the recolouring.
    const float alpha = bar->color.a;
    mg::Color c = ColorFor(fill);
    if (blink_ > 0) c = Mix(c, {1, 1, 1, 1}, 0.5f);
    c.a = alpha;
    bar->color = c;
    blink_ = std::max(0.0f, blink_ - dt);
    if (!trail) return;
    if (trailWait_ > 0) {
        trailWait_ -= dt;
    } else {
        trail->SetFillAmount(std::max(fill, trail->fillAmount() - kTrailSpeed * dt));
    }
    // A bar that rises takes the trail up with it at once, even during the wait.
    if (trail->fillAmount() < fill) trail->SetFillAmount(fill);
}

}  // namespace game
