#include "combat/BiteAttacker.h"

#include <algorithm>
#include <cmath>

#include "combat/CombatFeedback.h"
#include "core/tags.h"
#include "core/update_rate.h"
#include "level/FailReason.h"
#include "level/GamePlay.h"
#include "platform/anim/animation.h"
#include "platform/assets.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace game {

namespace {

float Flat(mg::Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

void SetLoops(mg::Animation& anim, const mg::AnimClip* clip, mg::WrapMode mode) {
    if (!clip) return;
    if (auto* s = anim.State(clip->name)) s->wrapMode = mode;
}

void StopClip(mg::Animation* anim, const mg::AnimClip* clip) {
    if (anim && clip) anim->Stop(clip->name);
}

void PlayClip(mg::Animation* anim, const mg::AnimClip* clip) {
    if (anim && clip) anim->Play(clip->name, mg::PlayMode::StopSameLayer);
}
}  // namespace

void BiteAttacker::Describe(mg::TypeBuilder<BiteAttacker>& t) {
    t.field("attackDist", &BiteAttacker::attackDist)
        .field("ActivationDistance", &BiteAttacker::ActivationDistance)
        .field("localSpeed", &BiteAttacker::localSpeed)
        .field("tempspeed", &BiteAttacker::tempspeed)
        .field("player", &BiteAttacker::player)
        .field("playerForDist", &BiteAttacker::playerForDist)
        .field("animalForDist", &BiteAttacker::animalForDist)
        .field("_me", &BiteAttacker::_me)
        .field("model", &BiteAttacker::model)
        .field("moveAnim", &BiteAttacker::moveAnim)
        .field("attackAnim", &BiteAttacker::attackAnim)
        .field("idleAnim", &BiteAttacker::idleAnim)
        .field("RayCast", &BiteAttacker::RayCast)
        .field("EnemyDestroy", &BiteAttacker::EnemyDestroy)
        .field("lungeRange", &BiteAttacker::lungeRange)
        .field("lungeWindup", &BiteAttacker::lungeWindup)
        .field("lungeSpeed", &BiteAttacker::lungeSpeed)
        .field("lungeDistance", &BiteAttacker::lungeDistance)
        .field("lungeDaze", &BiteAttacker::lungeDaze)
        .field("lungeRest", &BiteAttacker::lungeRest)
        .field("lungeBody", &BiteAttacker::lungeBody)
        .field("lungeState", &BiteAttacker::lungeState)
        .op("Attack", &BiteAttacker::Attack)
        .op("Fail", &BiteAttacker::Fail)
        .op("Destroy", &BiteAttacker::Destroy);
}

mg::Animation* BiteAttacker::ModelAnimation() const { return model ? model->GetComponent<mg::Animation>() : nullptr; }

bool BiteAttacker::Bites(std::string_view tag) const {
    return std::find(rules_.biteTags.begin(), rules_.biteTags.end(), tag) != rules_.biteTags.end();
}

void BiteAttacker::Start() {
    auto& e = mg::Engine::Current();
    player = e.FindWithTag(kPlayerTag);
    tempspeed = localSpeed;
    if (!_me) _me = gameObject();
    if (auto* anim = ModelAnimation()) {
        SetLoops(*anim, moveAnim, mg::WrapMode::Loop);
        StopClip(anim, attackAnim);
        SetLoops(*anim, attackAnim, mg::WrapMode::Loop);
        SetLoops(*anim, idleAnim, mg::WrapMode::Once);
    }
}

void BiteAttacker::Update() {
    // A frame without game time (paused, or held by a full-screen ad) is no moment of the fight: the creature
    // neither moves, turns nor bites in it.
    if (mg::Time::deltaTime() <= 0) return;
    player = mg::Engine::Current().FindByName(kPlayerTag, false);
    playerForDist = player;
    // Without a player, or without the points the distances are measured from, the creature does nothing.
    if (!player || !animalForDist || !_me) return;
    auto* body = gameObject()->GetComponent<mg::Rigidbody>();
    mg::Animation* anim = ModelAnimation();
    const float activation = static_cast<float>(ActivationDistance);

    if (mg::Distance(playerForDist->position(), animalForDist->position()) <= activation) {
        if (LungeStep(body, mg::Distance(_me->position(), player->position()))) {
            // Winding up, dashing or dazed: the lunge moves it (or holds it) this frame.
        } else if (mg::Distance(_me->position(), player->position()) > BiteRange()) {
            // Chase: released and falling, it turns to the player and walks forward; the move takes effect at the
            // next physics step, which the freeze at the end of the frame does not hold back.
            if (body) body->useGravity = true;
            StopClip(anim, attackAnim);
            localSpeed = tempspeed;
            if (body) body->constraints = mg::RigidbodyConstraints::None;
            // Round the furniture: it heads for the next corner of its way to the player over the navigation mesh.
            TurnTowards(ChaseTarget());
            Walk(body, _me->forward() * (localSpeed * mg::Time::deltaTime()));
            PlayClip(anim, this->*rules_.chaseClip);
        } else {
            localSpeed = 0;
            Attack();
            if (rules_.wanders) SwitchWanderer(false);
            Freeze(body);
            if (rules_.wanders) SwitchAgent(false);
        }
    } else {
        // The player got away: a lunge under way is given up.
        if (lungeState != kReady) lungeRestLeft_ = lungeRest;
        lungeState = kReady;
        Crouch(0);
        if (rules_.wanders) SwitchAgent(true);
    }

    // Measured again: the turn above may have moved animalForDist when it hangs below _me.
    if (mg::Distance(playerForDist->position(), animalForDist->position()) > activation) {
        if (rules_.wanders) SwitchWanderer(true);
        StopClip(anim, attackAnim);
        PlayClip(anim, this->*rules_.restClip);
    }
    // It ends every frame frozen, resting too: gravity and collisions never move it, so an animal wandering
    // past a resting rat does not toss it about. Its own moves (chase, lunge, the wanderer's agent) still do.
    Freeze(body);
}

bool BiteAttacker::LungeStep(mg::Rigidbody* body, float distance) {
    if (lungeRange <= 0) return false;
    const float dt = mg::Time::deltaTime();
    switch (lungeState) {
    case kReady:
        lungeRestLeft_ = std::max(0.0f, lungeRestLeft_ - dt);
        if (lungeRestLeft_ > 0 || distance <= BiteRange() || distance > lungeRange) return false;
        lungeState = kWindUp;
        lungeTimer_ = lungeWindup;
        [[fallthrough]];
    case kWindUp:
        // It stands and keeps facing the player while it crouches.
        localSpeed = 0;
        TurnToPlayer();
        lungeTimer_ -= dt;
        Crouch(lungeWindup > 0 ? std::clamp(1 - lungeTimer_ / lungeWindup, 0.0f, 1.0f) : 1);
        if (lungeTimer_ > 0) return true;
        lungeState = kDash;
        lunged_ = 0;
        lungeDir_ = _me->forward();
        lungeDir_.y = 0;
        lungeDir_ = lungeDir_.Normalized();
        Crouch(0);
        return true;
    case kDash: {
        if (distance <= BiteRange()) {
            // It reached the player: the bite takes over.
            lungeState = kReady;
            lungeRestLeft_ = lungeRest;
            return false;
        }
        if (lunged_ >= lungeDistance) {
            lungeState = kDazed;
            lungeTimer_ = lungeDaze;
            return true;
        }
        const float step = std::min(lungeSpeed * dt, lungeDistance - lunged_);
        lunged_ += step;
        if (body) {
            body->useGravity = true;
            body->constraints = mg::RigidbodyConstraints::None;
            Walk(body, lungeDir_ * step);
        }
        localSpeed = lungeSpeed;
        return true;
    }
    case kDazed:
        localSpeed = 0;
        lungeTimer_ -= dt;
        if (lungeTimer_ > 0) return true;
        lungeState = kReady;
        lungeRestLeft_ = lungeRest;
        return false;
    }
    return false;
}

void BiteAttacker::Crouch(float amount) {
    if (!lungeBody) return;
    if (!crouched_) {
        if (amount <= 0) return;
        bodyScale_ = lungeBody->localScale;
        crouched_ = true;
    }
    // A squat: lower and longer, ready to spring.
    lungeBody->localScale = mg::Scale(bodyScale_, {1 + 0.15f * amount, 1 - 0.45f * amount, 1 + 0.2f * amount});
    if (amount <= 0) {
        lungeBody->localScale = bodyScale_;
        crouched_ = false;
    }
}

void BiteAttacker::Freeze(mg::Rigidbody* body) {
    if (body) body->constraints = mg::RigidbodyConstraints::FreezeAll;
}

void BiteAttacker::TurnToPlayer() {
    if (player) TurnTowards(player->position());
}

void BiteAttacker::TurnTowards(mg::Vec3 point) {
    if (!_me) return;
    const mg::Vec3 ahead = point - _me->position();
    if (ahead.Length() > 1e-6f) {
        // Frame-rate dependent on purpose: each frame covers 9 x frame time of the remaining angle.
        const mg::Quat facing = mg::LookRotation(ahead);
        _me->SetRotation(mg::Slerp(_me->rotation(), facing, mg::Time::deltaTime() * kTurnRate));
    }
    // Upright: only the yaw of the turn is kept.
    _me->SetRotation(mg::Quat::Euler(0, _me->rotation().EulerAngles().y, 0));
}

// ---------------------------------------------------------------- the way to the player

mg::Vec3 BiteAttacker::ChaseTarget() {
    const mg::Vec3 goal = player->position();
    const mg::NavMesh* mesh = mg::NavMesh::Current();
    if (!mesh) return goal;
    const mg::Vec3 me = _me->position();
    const double now = mg::Time::time();
    if (plannedAt_ < 0 || now - plannedAt_ >= kReplanEvery || Flat(goal - plannedFor_) > kReplanMove) {
        mg::NavMeshPath path;
        way_.clear();
        wayNext_ = 1;  // the first corner is where it stood
        if (mesh->FindPath(me, goal, mg::kNavAllAreas, path)) way_ = std::move(path.corners);
        plannedAt_ = now;
        plannedFor_ = goal;
    }
    while (wayNext_ < way_.size() && Flat(way_[wayNext_] - me) < kCornerReached) ++wayNext_;
    // On the last stretch (or without a way) it heads straight for the player.
    if (wayNext_ + 1 >= way_.size()) return goal;
    return way_[wayNext_];
}

void BiteAttacker::Walk(mg::Rigidbody* body, mg::Vec3 motion) {
    if (!body) return;
    const mg::Vec3 from = body->position();
    mg::Vec3 to = from + motion;
    // Over the navigation mesh only: the mesh keeps its distance from furniture and walls, so the creature stops
    // at them and slides along them as the mouse does. Off any mesh (a test bench) it walks freely.
    mg::NavMeshHit hit;
    if (mg::NavMesh::SamplePosition(to, hit, kMeshReach, mg::kNavAllAreas)) to = {hit.position.x, to.y, hit.position.z};
    // Never into the player's body: the creature's front stops at the player's side.
    if (player) {
        const float keep = BodyDistance();
        const mg::Vec3 p = player->position();
        mg::Vec3 away = to - p;
        away.y = 0;
        if (away.Length() < keep) {
            mg::Vec3 was = from - p;
            was.y = 0;
            if (was.Length() < keep) return;  // already touching: it moves no closer
            const mg::Vec3 dir = away.Length() > 1e-4f ? away.Normalized() : was.Normalized();
            to = {p.x + dir.x * keep, to.y, p.z + dir.z * keep};
        }
    }
    body->MovePosition(to);
}

float BiteAttacker::BodyDistance() {
    if (bodyFront_ < 0) {
        // How far its solid colliders reach ahead of it, and how wide the player's body is.
        bodyFront_ = 0;
        const mg::Vec3 scale = gameObject()->localScale;
        for (auto& c : gameObject()->components())
            if (auto* box = dynamic_cast<const mg::BoxCollider*>(c.get()); box && !box->isTrigger)
                bodyFront_ = std::max(bodyFront_, (box->center.z + box->size.z * 0.5f) * scale.z);
        playerRadius_ = 0;
        if (player)
            if (auto* cc = player->GetComponent<mg::CharacterController>())
                playerRadius_ = cc->radius * std::max(player->localScale.x, player->localScale.z);
    }
    return bodyFront_ + playerRadius_ + kBodyGap;
}

float BiteAttacker::BiteRange() {
    // A creature whose body keeps it farther than its bite range bites from where its body stops.
    return std::max(attackDist, BodyDistance() + kBodyGap);
}

void BiteAttacker::Attack() {
    auto& e = mg::Engine::Current();
    // The bite starts on the creature's own clip animation but is tested on the model's: a model that is another
    // object never plays the attack clip there, and such a creature never hurts.
    mg::Animation* own = gameObject()->GetComponent<mg::Animation>();
    if (own && attackAnim) own->CrossFade(attackAnim->name, kBiteFade, mg::PlayMode::StopAll);
    TurnToPlayer();
    mg::Animation* anim = model == gameObject() ? own : ModelAnimation();
    if (!anim || !attackAnim || !anim->IsPlaying(attackAnim->name)) return;
    TrackCycle(*anim);
    if (RayCast.empty() || !RayCast[0] || !player) return;

    const mg::Vec3 origin = RayCast[0]->position();
    mg::RaycastHit hit;
    if (!mg::Physics::Raycast(origin, player->position() - origin, hit)) return;
    if (!hit.gameObject || !Bites(hit.gameObject->tag())) return;

    auto* level = e.FindObjectOfType<GamePlay>();
    if (!level) return;
    // The drain is counted per update of the played game, so it follows game time: half under the kill camera's
    // slow motion, nothing in a frame without game time.
    // The shield takes the bite first, the health meter what the shield has not got left.
    level->TakeBite(kDrainPerBite * UpdatesThisFrame());
    // Every bite frame that finds the meter this low schedules another; the level shows its fail panel each time
    // and asks for the interstitial only once.
    if (level->Life && level->Life->fillAmount() < GamePlay::kDeathLife) {
        if (GamePlay::DecideFail()) {
            FailReason::Note(FailReason::Why::Bitten);
            Invoke("Fail", kFailDelay);
        }
    } else {
        ReportBite(hit.gameObject, *anim);
    }
}

void BiteAttacker::TrackCycle(const mg::Animation& anim) {
    // A new cycle: the clip wrapped round, or it plays again after frames in which it did not.
    const auto* state = const_cast<mg::Animation&>(anim).State(attackAnim->name);
    const float t = state ? state->time : 0;
    const std::uint64_t frame = mg::Time::frameCount();
    if (frame != lastClipFrame_ + 1 || t < lastClipTime_) ++cycle_;
    lastClipFrame_ = frame;
    lastClipTime_ = t;
}

void BiteAttacker::ReportBite(mg::GameObject* victim, const mg::Animation& anim) {
    if (reportedCycle_ == cycle_) return;
    reportedCycle_ = cycle_;
    auto* feedback = CombatFeedback::Find();
    if (!feedback) return;
    // What one cycle of the clip drains, in hundredths of the meter.
    const auto* state = const_cast<mg::Animation&>(anim).State(attackAnim->name);
    const float speed = state && state->speed > 0 ? state->speed : 1;
    const float cycle = (state ? state->length() : attackAnim->length) / speed;
    feedback->Bitten(victim, static_cast<int>(std::lround(cycle * kUpdatesPerSecond * kDrainPerBite * 100)));
}

void BiteAttacker::Fail() {
    if (auto* level = mg::Engine::Current().FindObjectOfType<GamePlay>()) level->FailCall();
}

void BiteAttacker::Destroy() {
    if (EnemyDestroy) mg::Engine::Current().Destroy(EnemyDestroy);
}

void BiteAttacker::PlayAudioClip(const mg::AudioClip* clip, mg::Vec3 position, float volume) {
    if (!clip) return;
    mg::AudioSource::PlayClipAtPoint(clip, position, volume);
    if (auto* own = gameObject()->GetComponent<mg::AudioSource>()) own->PlayOneShot(clip, 2);
}

}  // namespace game
