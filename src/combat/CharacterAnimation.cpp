#include "combat/CharacterAnimation.h"

#include "platform/anim/animation.h"
#include "platform/controls/controls.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"

namespace game {

namespace {
constexpr const char* kWalk = "walk";
constexpr const char* kIdleClip = "idle";
constexpr const char* kJump = "jumpBite";
constexpr const char* kVertical = "Vertical";
constexpr const char* kHorizontal = "Horizontal";

mg::Joystick* Stick() { return mg::Engine::Current().FindObjectOfType<mg::Joystick>(); }

// A joystick that is missing reads as centred, like an axis it does not know.
float Axis(const mg::Joystick* stick, const char* name) { return stick ? stick->Axis(name) : 0.0f; }
}  // namespace

void CharacterAnimation::Describe(mg::TypeBuilder<CharacterAnimation>& t) {
    t.field("cc", &CharacterAnimation::cc)
        .field("anim", &CharacterAnimation::anim)
        .property("walkSpeed", &CharacterAnimation::walkSpeed, &CharacterAnimation::SetWalkSpeed)
        .static_field("Speed", &CharacterAnimation::Speed)
        .static_field("Femalerat", &CharacterAnimation::Femalerat)
        .op("SpeedUp", &CharacterAnimation::SpeedUp)
        .op("SpeedStop", &CharacterAnimation::SpeedStop);
}

void CharacterAnimation::Start() {
    cc = gameObject()->GetComponentInChildren<mg::CharacterController>(true);
    anim = gameObject()->GetComponentInChildren<mg::Animation>(true);
    Speed = false;
    Femalerat = kIdle;
}

void CharacterAnimation::SpeedUp() { Speed = true; }
void CharacterAnimation::SpeedStop() { Speed = false; }

float CharacterAnimation::walkSpeed() const {
    auto* s = anim ? anim->State(kWalk) : nullptr;
    return s ? s->speed : 0.0f;
}

void CharacterAnimation::SetWalkSpeed(float speed) { SetClipSpeed(kWalk, speed); }

void CharacterAnimation::SetClipSpeed(const char* clip, float speed) const {
    if (auto* s = anim ? anim->State(clip) : nullptr) s->speed = speed;
}

bool CharacterAnimation::Grounded() const { return cc && cc->isGrounded(); }

void CharacterAnimation::LateUpdate() {
    mg::Joystick* stick = Stick();
    auto crossFade = [this](const char* clip) {
        if (anim) anim->CrossFade(clip, kFade, mg::PlayMode::StopSameLayer);
    };

    // 1. The boost: a faster forward axis, and a faster walk clip unless step 2 sets it back.
    if (Speed) {
        if (stick) stick->SetAxisSpeed(kVertical, kBoostForwardSpeed);
        SetClipSpeed(kWalk, kBoostClipSpeed);
    } else if (stick) {
        stick->SetAxisSpeed(kVertical, kForwardSpeed);
    }
    // 2. Walking forward or back.
    if (Grounded() && Axis(stick, kVertical) != 0) {
        crossFade(kWalk);
        SetClipSpeed(kWalk, kWalkClipSpeed);
        Femalerat = kWalking;
    }
    // 3. Standing still.
    if (Grounded() && Axis(stick, kVertical) == 0 && Axis(stick, kHorizontal) == 0) {
        crossFade(kIdleClip);
        Femalerat = kIdle;
    }
    // 4. In the air, whatever the stick does.
    if (!Grounded()) {
        crossFade(kJump);
        Femalerat = kInAir;
    }
    // 5, 6. Turning on the spot walks too, but keeps the clip speed and the published gait as they were.
    if (Grounded() && Axis(stick, kVertical) == 0 && Axis(stick, kHorizontal) > 0) crossFade(kWalk);
    if (Grounded() && Axis(stick, kVertical) == 0 && Axis(stick, kHorizontal) < 0) crossFade(kWalk);
}

}  // namespace game
