/*
 * Turns a cat's distance to the player into an indicator colour and, at most once, into a catch.
 * Update decides, Caught starts the sequence, and two delayed calls, registered by name in
 * Describe, carry it on through controls to fail. The cats work together through statics:
 * PlayOneTime closes the catch for all of them, and the list of reddened indicators settles the
 * colour when several cats share one.
 */
#include "objectives/IndicateCat.h"

#include <algorithm>

#include "core/SoundCues.h"
#include "core/tags.h"
#include "level/FailReason.h"
#include "level/GamePlay.h"
#include "objectives/PatrolBehavior.h"
#include "platform/anim/animation.h"
#include "platform/assets.h"
#include "platform/audio/audio.h"
#include "platform/controls/controls.h"
#include "platform/engine.h"
#include "platform/ui/ui.h"

namespace game {

namespace {
constexpr mg::Color kGreen{0, 1, 0, 1};
constexpr mg::Color kRed{1, 0, 0, 1};

}  // namespace

void IndicateCat::Describe(mg::TypeBuilder<IndicateCat>& t) {
    t.field("alert", &IndicateCat::alert)
        .field("Attack", &IndicateCat::Attack)
        .field("Attackanim", &IndicateCat::Attackanim)
        .field("Indicateimg", &IndicateCat::Indicateimg)
        .field("CameraCat", &IndicateCat::CameraCat)
        .field("Player", &IndicateCat::Player)
        .field("AttackSound", &IndicateCat::AttackSound)
        .field("Sound", &IndicateCat::Sound)
        .static_field("PlayOneTime", &IndicateCat::PlayOneTime)
        .static_field("StunCount", &IndicateCat::StunCount)
        .op("controls", &IndicateCat::controls)
        .op("fail", &IndicateCat::fail);
}

void IndicateCat::Start() {
    PlayOneTime = 1;
    StunCount = 0;
    redThisFrame_.clear();
    mg::SetActive(CameraCat, false);
    Player = mg::Engine::Current().FindWithTag(kPlayerTag);
    if (Indicateimg) Indicateimg->color = kGreen;
    if (auto* anim = gameObject()->GetComponent<mg::Animation>(); anim && Attackanim) {
        if (auto* s = anim->State(Attackanim->name)) {
            s->layer = kAttackLayer;
            s->wrapMode = mg::WrapMode::Loop;
        }
    }
}

void IndicateCat::Update() {
    if (!Player) return;
    const float d = mg::Distance(gameObject()->position(), Player->position());
    if (Indicateimg) {
        const std::uint64_t frame = mg::Time::frameCount();
        // The first cat to update in a new frame empties the list, so a red from the previous
        // frame cannot hold the indicator red.
        if (redFrame_ != frame) {
            redThisFrame_.clear();
            redFrame_ = frame;
        }
        const mg::Image* light = Indicateimg;
        if (d < alert) {
            Indicateimg->color = kRed;
            // With alert at 5, a cat at distance 3 lists the light, and a cat at 20 updating after
            // it finds the entry and leaves the red. In the other order the far cat paints green
            // first and the near one paints over it.
            redThisFrame_.push_back(light);
        } else if (std::find(redThisFrame_.begin(), redThisFrame_.end(), light) == redThisFrame_.end()) {
            Indicateimg->color = kGreen;
        }
    }
    // The moment the cat notices the player is heard (once per approach, not every frame of it).
    if (d < alert && !alerted_ && PlayOneTime == 1) SoundCues::Cue("cat alert");
    // Stored after the cue test, which needs the previous frame's value to notice the moment of
    // entering the range.
    alerted_ = d < alert;
    // A catch decides the visit failed; once it is cleared the cats catch nobody.
    if (StunCount == 0 && d < Attack && PlayOneTime == 1 && GamePlay::DecideFail()) {
        FailReason::Note(FailReason::Why::Caught);
        Caught();
    }
}

void IndicateCat::Caught() {
    if (Sound && AttackSound) Sound->PlayOneShot(AttackSound, 1);
    Invoke("controls", kControlsDelay);
    Invoke("fail", kFailDelay);
    mg::SetActive(CameraCat, true);
    // The patrol stops before the attack clip starts; left running, it would walk the cat on and
    // fade in its own clips with StopAll.
    if (auto* patrol = gameObject()->GetComponent<PatrolBehavior>()) patrol->SetEnabled(false);
    if (auto* anim = gameObject()->GetComponent<mg::Animation>(); anim && Attackanim)
        anim->CrossFade(Attackanim->name, kClipFade, mg::PlayMode::StopAll);
    // From here no cat catches again or cues its alert until a cat's Start sets this back to 1.
    PlayOneTime = 0;
}

// The joystick stays active for the player's last second and is only hidden here; the attack button goes away.
void IndicateCat::controls() {
    auto& e = mg::Engine::Current();
    if (auto* level = e.FindObjectOfType<GamePlay>()) {
        mg::SetActive(level->PlayScreen, false);
        mg::SetActive(level->Touch, false);
        mg::SetActive(level->Map, false);
    }
    if (auto* stick = e.FindObjectOfType<mg::Joystick>()) stick->visible = false;
    if (auto* attack = e.FindObjectOfType<mg::AttackButton>()) {
        attack->visible = false;
        attack->activated = false;
    }
}

void IndicateCat::fail() {
    if (auto* level = mg::Engine::Current().FindObjectOfType<GamePlay>()) level->FailCall();
}

}  // namespace game
