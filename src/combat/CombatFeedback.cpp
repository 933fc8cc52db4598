#include "combat/CombatFeedback.h"

#include <algorithm>
#include <cmath>

#include "core/BarOverHead.h"
#include "combat/FloatingDamage.h"
#include "combat/FloatingDamagePooler.h"
#include "combat/HitReaction.h"
#include "core/SoundCues.h"
#include "platform/anim/animation.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/time.h"
#include "platform/ui/ui.h"

namespace game {

void CombatFeedback::Describe(mg::TypeBuilder<CombatFeedback>& t) {
    t.field("pool", &CombatFeedback::pool)
        .field("edgePulse", &CombatFeedback::edgePulse)
        .field("numbers", &CombatFeedback::numbers)
        .field("lossText", &CombatFeedback::lossText)
        .field("mergeTime", &CombatFeedback::mergeTime)
        .field("lossShowTime", &CombatFeedback::lossShowTime)
        .field("pulseTime", &CombatFeedback::pulseTime)
        .field("numberOverBar", &CombatFeedback::numberOverBar)
        .field("creatureNumberHeight", &CombatFeedback::creatureNumberHeight)
        .field("mouseNumberHeight", &CombatFeedback::mouseNumberHeight)
        .field("struckColor", &CombatFeedback::struckColor)
        .field("bittenColor", &CombatFeedback::bittenColor)
        .field("lanes", &CombatFeedback::lanes)
        .field("laneWidth", &CombatFeedback::laneWidth)
        .field("riseStep", &CombatFeedback::riseStep)
        .op("Pulse", &CombatFeedback::Pulse);
}

CombatFeedback* CombatFeedback::Find() { return mg::Engine::Current().FindObjectOfType<CombatFeedback>(); }

FloatingDamage* CombatFeedback::Number(const std::string& text, mg::Vec3 at, mg::Color color) {
    if (!pool) return nullptr;
    // The pool shows its texts over its own point of the scene.
    pool->gameObject()->SetPosition(at);
    FloatingDamage* item = pool->Show(text);
    if (!item) return nullptr;
    item->slideStep = riseStep;
    if (auto* rect = item->gameObject()->GetComponent<mg::RectTransform>()) {
        // Lanes by order 0, 1, 2, ... stand at 0, -1, +1, -2, +2, ... lane widths from the point.
        const int lane = NextLane();
        const int side = (lane + 1) / 2;
        rect->anchoredPosition.x += (lane % 2 ? -1.0f : 1.0f) * static_cast<float>(side) * laneWidth;
    }
    if (item->textDamage) {
        color.a = item->textDamage->color.a;
        item->textDamage->color = color;
    }
    return item;
}

int CombatFeedback::NextLane() {
    double* const used = laneUsed_;
    double* const oldest = std::min_element(used, used + std::clamp(lanes, 1, kMaxLanes));
    *oldest = mg::Time::time();
    return static_cast<int>(oldest - used);
}

void CombatFeedback::CreatureStruck(mg::GameObject* creature, float damage, mg::Vec3 from) {
    if (!creature) return;
    const double now = mg::Time::time();
    const int dealt = static_cast<int>(std::lround(damage));
    const BarOverHead* bar = BarOverHead::Of(creature);
    const mg::Vec3 over = bar ? bar->Top() : creature->position() + mg::Vec3{0, creatureNumberHeight, 0};
    // Up from the bar's top in canvas units, as the text's own size is.
    auto lift = [&](FloatingDamage* item) {
        if (auto* rect = bar ? item->gameObject()->GetComponent<mg::RectTransform>() : nullptr)
            rect->anchoredPosition.y += numberOverBar;
    };
    // Numbers whose display is over or whose creature was left alone too long grow no more.
    std::erase_if(running_, [&](const Running& r) { return !r.item->busy() || now - r.last > mergeTime; });
    auto it = std::find_if(running_.begin(), running_.end(), [&](const Running& r) { return r.who == creature; });
    if (it != running_.end()) {
        it->total += dealt;
        it->last = now;
        if (it->item->textDamage) it->item->textDamage->text = std::to_string(it->total);
        it->item->PlaceOver(over);
        lift(it->item);
        it->item->Restart();
    } else if (FloatingDamage* item = Number(std::to_string(dealt), over, struckColor)) {
        lift(item);
        // An item that showed another creature's number is that creature's no longer.
        std::erase_if(running_, [&](const Running& r) { return r.item == item; });
        running_.push_back({creature, item, dealt, now});
    }
    if (auto* reaction = creature->GetComponent<HitReaction>()) reaction->Struck(from);
    SoundCues::Cue("creature hit");
}

void CombatFeedback::Bitten(mg::GameObject* victim, int meterPercent) {
    if (!victim) return;
    const int lost = std::max(meterPercent, 1);
    if (lossText) {
        // By the health bar, where the loss is: bites in quick succession add up.
        const double now = mg::Time::time();
        loss_.total = now - loss_.last <= mergeTime && lossAlpha_ > 0 ? loss_.total + lost : lost;
        loss_.last = now;
        lossText->text = "-" + std::to_string(loss_.total);
        lossAlpha_ = 1;
        mg::SetActive(lossText->gameObject(), true);
    } else {
        Number("-" + std::to_string(lost), victim->position() + mg::Vec3{0, mouseNumberHeight, 0}, bittenColor);
    }
    SoundCues::Cue("bitten");
    Pulse();
    // The flinch plays on a layer of its own, over whatever the mouse is doing, and leaves the other clips be.
    if (auto* anim = victim->GetComponent<mg::Animation>()) {
        if (auto* s = anim->State(kFlinchClip)) {
            s->layer = kFlinchLayer;
            s->wrapMode = mg::WrapMode::Once;
            s->time = 0;
            anim->Play(kFlinchClip, mg::PlayMode::StopSameLayer);
        }
    }
}

void CombatFeedback::Pulse() { pulseLeft_ = pulseTime; }

void CombatFeedback::LateUpdate() {
    // The numbers stand where the level's own camera saw their creatures: under the kill camera they would float
    // over the wrong places.
    const mg::Camera* shown = mg::Camera::Current();
    mg::SetActive(numbers, !shown || shown->isMain());
    pulseLeft_ = std::max(0.0f, pulseLeft_ - mg::Time::deltaTime());
    if (lossText) {
        // The loss stays while the bites keep coming, then fades over a quarter of a second.
        const double since = mg::Time::time() - loss_.last;
        lossAlpha_ = since <= lossShowTime ? (lossAlpha_ > 0 ? 1.0f : 0.0f)
                                           : std::max(0.0f, 1 - static_cast<float>(since - lossShowTime) * 4);
        mg::Color c = bittenColor;
        c.a = lossAlpha_;
        lossText->color = c;
        if (lossAlpha_ <= 0) lossText->text = "";
    }
    if (!edgePulse) return;
    const float k = pulseTime > 0 ? pulseLeft_ / pulseTime : 0;
    mg::SetActive(edgePulse->gameObject(), k > 0);
    edgePulse->color.a = std::sqrt(k);
}

}  // namespace game
