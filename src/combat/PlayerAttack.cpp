/*
 * Turns presses of the attack button, trigger contacts and the level's life meter into bites, a
 * death and moves. A press does its damage within OnClickAttack: BiteAlong runs for each ray
 * origin and sums the losses in struck_, which is read once the last ray is done. The move buttons
 * only raise cavebool or EnvBool, and the next Update does the move. Update also watches for the
 * death, guarded by deadbool, which Start arms. The death and the zones both switch movement off
 * through SetMovement, and leaving a zone switches it on again.
 */
#include "combat/PlayerAttack.h"

#include <algorithm>

#include "combat/CharacterAnimation.h"
#include "combat/CombatFeedback.h"
#include "combat/DamageManager.h"
#include "combat/floatinghealth.h"
#include "core/SoundCues.h"
#include "core/tags.h"
#include "level/FailReason.h"
#include "level/GamePlay.h"
#include "platform/anim/animation.h"
#include "platform/assets.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/ui/ui.h"

namespace game {

namespace {
constexpr std::string_view kCaveTag = "cave";
constexpr std::string_view kEnvTag = "env";

}  // namespace

void PlayerAttack::Describe(mg::TypeBuilder<PlayerAttack>& t) {
    // The names "Fail" and "PlayAnim" registered below are the strings given to Invoke and
    // StartCoroutine, so a rename must change both places.
    t.field("Player", &PlayerAttack::Player)
        .field("Cave", &PlayerAttack::Cave)
        .field("Env", &PlayerAttack::Env)
        .field("RayCast", &PlayerAttack::RayCast)
        .field("RayLength", &PlayerAttack::RayLength)
        .field("GameSound", &PlayerAttack::GameSound)
        .field("ButtonSound", &PlayerAttack::ButtonSound)
        .field("BtnSound", &PlayerAttack::BtnSound)
        .field("Attack", &PlayerAttack::Attack)
        .field("Death", &PlayerAttack::Death)
        .field("CaveBtn", &PlayerAttack::CaveBtn)
        .field("EnvBtn", &PlayerAttack::EnvBtn)
        .field("cavebool", &PlayerAttack::cavebool)
        .field("EnvBool", &PlayerAttack::EnvBool)
        .field("deadbool", &PlayerAttack::deadbool)
        .field("anim", &PlayerAttack::anim)
        .op("OnClickAttack", &PlayerAttack::OnClickAttack)
        .op("MovePlayerCave", &PlayerAttack::MovePlayerCave)
        .op("MovePlayerEnv", &PlayerAttack::MovePlayerEnv)
        .op("Fail", &PlayerAttack::Fail)
        .routine("PlayAnim", &PlayerAttack::PlayAnim);
}

mg::Animation* PlayerAttack::OwnAnimation() const { return gameObject()->GetComponent<mg::Animation>(); }

void PlayerAttack::Start() {
    // The bite and the death play once, above the movement clips of layer 0.
    if (auto* own = OwnAnimation()) {
        if (Attack) {
            if (auto* s = own->State(Attack->name)) {
                s->layer = kAttackLayer;
                s->wrapMode = mg::WrapMode::Once;
            }
        }
        if (Death) {
            if (auto* s = own->State(Death->name)) {
                s->layer = kDeathLayer;
                s->wrapMode = mg::WrapMode::Once;
            }
        }
    }
    mg::SetActive(CaveBtn, false);
    cavebool = false;
    EnvBool = false;
    deadbool = true;
    // This search goes below the object too, while OwnAnimation looks on the object alone, so the
    // two can be different clip players. It replaces whatever the field held before.
    anim = gameObject()->GetComponentInChildren<mg::Animation>(true);
}

// Movement and gait of the player: its CharacterAnimation and that component's character controller.
void PlayerAttack::SetMovement(bool on) const {
    if (!Player) return;
    auto* gait = Player->GetComponent<CharacterAnimation>();
    if (!gait) return;
    gait->SetEnabled(on);
    if (gait->cc) gait->cc->SetEnabled(on);
}

void PlayerAttack::Update() {
    auto& e = mg::Engine::Current();
    if (deadbool) {
        const auto* level = e.FindObjectOfType<GamePlay>();
        // Without a level or its meter the death is not judged, and deadbool stays armed for a
        // later frame.
        if (level && level->Life && level->Life->fillAmount() < GamePlay::kDeathLife) {
            if (auto* own = OwnAnimation(); own && Death) own->CrossFade(Death->name, kClipFade, mg::PlayMode::StopAll);
            SetMovement(false);
            SoundCues::Cue("player death");
            // The death decides the visit failed now, unless it was already cleared.
            if (GamePlay::DecideFail()) {
                FailReason::Note(FailReason::Why::Bitten);
                Invoke("Fail", kFailDelay);
            }
            // Cleared even when DecideFail refuses, since the meter stays low: otherwise the clip,
            // the cue and the movement switch would be repeated every frame.
            deadbool = false;
        }
    }
    if (auto* own = OwnAnimation(); own && Attack) {
        if (auto* s = own->State(Attack->name)) s->wrapMode = mg::WrapMode::Once;
    }
    if (cavebool) {
        // With both flags raised in one frame the env move runs second, so the player ends at Env.
        if (Player && Cave) Player->SetPosition(Cave->position());
        cavebool = false;
    }
    if (EnvBool) {
        if (Player && Env) Player->SetPosition(Env->position());
        EnvBool = false;
    }
}

void PlayerAttack::OnClickAttack() {
    // The clip is only for show: the rays below are cast in this same call, whatever point the
    // clip has reached, and also when there is no clip.
    if (auto* own = OwnAnimation(); own && Attack) own->CrossFade(Attack->name, kClipFade, mg::PlayMode::StopAll);
    StartCoroutine("PlayAnim");
    // Each ray on its own: two rays that strike the same creature deal two bites. What a press took from each
    // creature is shown once, as one number.
    struck_.clear();
    for (const mg::GameObject* origin : RayCast)
        if (origin) BiteAlong(origin);
    if (auto* feedback = CombatFeedback::Find())
        for (const auto& s : struck_) feedback->CreatureStruck(s.creature, s.damage, gameObject()->position());
}

void PlayerAttack::BiteAlong(const mg::GameObject* origin) {
    // The ray starts at the snout point but runs along this object's forward, so turning an origin
    // does not turn its ray. Only the one hit reported counts: if it has another tag, nothing
    // behind it is bitten.
    if (!mg::Physics::Raycast(origin->position(), gameObject()->forward(), Hitt, RayLength)) return;
    mg::GameObject* struck = Hitt.collider ? Hitt.collider->gameObject() : Hitt.gameObject;
    if (!struck || struck->tag() != kEnemyTag) return;
    // Tag, health and DamageManager are all looked for on the struck object itself, so a
    // creature's collider must sit on the same object as they do.
    auto* health = struck->GetComponent<floatinghealth>();
    if (!health) return;
    health->Hit(kBiteDamage);
    // One entry per creature: two rays on the same one leave a single entry of 20, not two of 10.
    auto it = std::find_if(struck_.begin(), struck_.end(), [&](const Struck& s) { return s.creature == struck; });
    if (it == struck_.end()) struck_.push_back({struck, kBiteDamage});
    else it->damage += kBiteDamage;
    // Hit must come first, as it refreshes the bar read here. From 1500 health, 135 bites leave
    // 150, a fill of 0.1 that is not yet below the limit; the 136th leaves 140, about 0.093, and
    // kills. A creature without a bar is not killed here.
    if (health->healthBar && health->healthBar->fillAmount() < kKillBar) {
        if (auto* death = struck->GetComponent<DamageManager>()) death->Dead(0);
    }
}

mg::Routine PlayerAttack::PlayAnim() {
    if (GameSound && ButtonSound) GameSound->PlayOneShot(ButtonSound, 1);
    co_await mg::WaitSeconds{Attack ? Attack->length : 0.0f};
}

void PlayerAttack::MovePlayerCave() {
    if (GameSound && BtnSound) GameSound->PlayOneShot(BtnSound, 1);
    cavebool = true;
}

void PlayerAttack::MovePlayerEnv() {
    if (GameSound && BtnSound) GameSound->PlayOneShot(BtnSound, 1);
    EnvBool = true;
}

void PlayerAttack::Fail() {
    // The level is looked up when the delay ends, not when the death happens; if there is none by
    // then, nothing is called.
    if (auto* level = mg::Engine::Current().FindObjectOfType<GamePlay>()) level->FailCall();
}

void PlayerAttack::OnTriggerStay(mg::Collider& other) {
    const std::string& tag = other.gameObject()->tag();
    const bool cave = tag == kCaveTag;
    if (!cave && tag != kEnvTag) return;
    // Runs again for as long as the contact lasts. Only clips on the layer of "idle" are stopped,
    // so a bite on its own higher layer plays on.
    if (anim) anim->CrossFade("idle", kZoneFade, mg::PlayMode::StopSameLayer);
    if (cave) {
        mg::SetActive(CaveBtn, true);
        CharacterAnimation::Femalerat = CharacterAnimation::kIdle;
    } else {
        mg::SetActive(EnvBtn, true);
    }
    SetMovement(false);
}

void PlayerAttack::OnTriggerExit(mg::Collider& other) {
    const std::string& tag = other.gameObject()->tag();
    if (tag == kCaveTag) mg::SetActive(CaveBtn, false);
    else if (tag == kEnvTag) mg::SetActive(EnvBtn, false);
    else return;
    SetMovement(true);
}

}  // namespace game
