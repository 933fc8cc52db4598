/*
 * Turns the gait and boost flag published by CharacterAnimation into a cross-fade and a walk clip
 * speed. Working in LateUpdate, it sees values written by the same frame's updates. Start has to
 * find a clip player first, or nothing is animated.
 */
#include "objectives/femaleratwalk.h"

#include "combat/CharacterAnimation.h"
#include "platform/anim/animation.h"
#include "platform/object.h"

namespace game {

namespace {
constexpr const char* kWalk = "walk";
constexpr const char* kIdle = "idle";
constexpr const char* kJump = "jumpBite";
}  // namespace

void femaleratwalk::Describe(mg::TypeBuilder<femaleratwalk>& t) {
    t.field("anim", &femaleratwalk::anim)
        .property("walkSpeed", &femaleratwalk::walkSpeed, &femaleratwalk::SetWalkSpeed);
}

void femaleratwalk::Start() { anim = gameObject()->GetComponentInChildren<mg::Animation>(true); }

float femaleratwalk::walkSpeed() const {
    // Null without a clip player and also when it has no such clip; the getter then answers 0.
    auto* s = anim ? anim->State(kWalk) : nullptr;
    return s ? s->speed : 0.0f;
}

void femaleratwalk::SetWalkSpeed(float speed) {
    if (auto* s = anim ? anim->State(kWalk) : nullptr) s->speed = speed;
}

void femaleratwalk::LateUpdate() {
    if (!anim) return;
    // The boost speed first, so a walking female ends up at the walking speed; any other gait starts no clip.
    if (CharacterAnimation::Speed) SetWalkSpeed(kBoostClipSpeed);
    switch (CharacterAnimation::Femalerat) {
        case CharacterAnimation::kWalking:
            // Requested again each frame of the gait; only clips on the same layer are stopped, so
            // other layers play on.
            anim->CrossFade(kWalk, kFade, mg::PlayMode::StopSameLayer);
            SetWalkSpeed(kWalkClipSpeed);
            break;
        case CharacterAnimation::kIdle: anim->CrossFade(kIdle, kFade, mg::PlayMode::StopSameLayer); break;
        case CharacterAnimation::kInAir: anim->CrossFade(kJump, kFade, mg::PlayMode::StopSameLayer); break;
        default: break;
    }
}

}  // namespace game
