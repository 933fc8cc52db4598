// The biting creatures' shared behaviour. A creature rests until the player comes within its activation range,
// then chases the player and, once within its bite range, stands, turns to face the player and bites: every frame
// its bite ray reaches a bitten tag drains the level's health meter by a fixed amount, and a bite that finds the
// meter nearly empty schedules the level's failure.
//
// The two kinds of biting creature run this one algorithm and differ only in a few rules (BiteRules): which clip
// they chase and rest with, whom their bite hurts, and whether they hand themselves back to a navigation agent and
// a wanderer when the player is away.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace mg {
struct AnimClip;
struct AudioClip;
class Animation;
class Rigidbody;
}  // namespace mg

namespace game {

class BiteAttacker;

// What sets one kind of biting creature apart.
struct BiteRules {
    mg::AnimClip* BiteAttacker::*chaseClip;  // played while chasing
    mg::AnimClip* BiteAttacker::*restClip;   // played while the player is beyond the activation range
    std::vector<std::string_view> biteTags;  // a ray meeting a collider tagged so drains the health meter
    bool wanders;  // a navigation agent and a wanderer move it while the player is away
};

class BiteAttacker : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<BiteAttacker>& t);

    static constexpr float kDrainPerBite = 0.001f;  // of the health meter, per 60 Hz update of biting (not per second)
    static constexpr float kFailDelay = 6;
    static constexpr float kTurnRate = 9;           // share of the remaining turn per second of frame time
    static constexpr float kBiteFade = 0.1f;
    // Temporary positioned sounds are heard at full volume within this distance. The engine's positioned sources
    // play without distance roll-off, so the value is kept here for the mixer that will use it.
    static constexpr float kOneShotMinDistance = 20;

    // Scene data.
    float attackDist = 10;         // bite range, from _me
    int ActivationDistance = 10;   // activation range, from animalForDist (compared as a float)
    float localSpeed = 5;          // chase speed; 0 while biting
    mg::Ref<mg::GameObject> animalForDist;
    mg::Ref<mg::GameObject> model;  // whose clip animation plays the clips and gates the bite
    mg::AnimClip* moveAnim = nullptr;
    mg::AnimClip* attackAnim = nullptr;
    mg::AnimClip* idleAnim = nullptr;
    std::vector<mg::Ref<mg::GameObject>> RayCast;  // entry 0: where the bite ray starts
    mg::Ref<mg::GameObject> EnemyDestroy;

    // The lunge, for creatures that have one (lungeRange above 0): chasing a player who is within lungeRange but
    // out of its bite, the creature stops and crouches for lungeWindup seconds (lungeBody, the drawn part, squats:
    // the wind-up a player can read), then dashes at lungeSpeed straight along the line it faced, for at most
    // lungeDistance. Reaching the player ends the dash in a bite; a player who stepped out of the line or out of
    // its length leaves it dazed for lungeDaze seconds, standing without biting. It lunges again at the earliest
    // lungeRest seconds after the dash.
    float lungeRange = 0;
    float lungeWindup = 0.6f;
    float lungeSpeed = 9;
    float lungeDistance = 2.5f;
    float lungeDaze = 1.2f;
    float lungeRest = 2.5f;
    mg::Ref<mg::GameObject> lungeBody;
    // Where the lunge is: 0 ready, 1 winding up, 2 dashing, 3 dazed. Run-time state, not a scene value.
    enum Lunge { kReady, kWindUp, kDash, kDazed };
    int lungeState = kReady;

    // Found at run time.
    mg::Ref<mg::GameObject> player;
    mg::Ref<mg::GameObject> playerForDist;

    void Attack();   // the bite step, every frame in bite range
    void Fail();     // the timed call "Fail": the level fails
    void Destroy();  // removes EnemyDestroy
    // A sound at a place: a temporary "One shot audio" source there, removed when the clip has played, and the clip
    // once more on the creature's own audio source at double volume.
    void PlayAudioClip(const mg::AudioClip* clip, mg::Vec3 position, float volume);

    void Start() override;
    void Update() override;

protected:
    explicit BiteAttacker(const BiteRules& rules) : rules_(rules) {}
    // The wanderer's two switches, for creatures whose rules say they wander.
    virtual void SwitchAgent(bool) {}
    virtual void SwitchWanderer(bool) {}

    float tempspeed = 0;            // the chase speed, kept from the start
    mg::Ref<mg::GameObject> _me;  // what turns and moves; the creature itself unless the scene says otherwise

private:
    void TurnToPlayer();
    void TurnTowards(mg::Vec3 point);
    // Where the chase heads this frame: the next corner of its way to the player over the navigation mesh, or the
    // player on the last stretch. The way is planned again now and then, and when the player has moved on.
    mg::Vec3 ChaseTarget();
    // Moves the body by `motion` at the next physics step, over the navigation mesh only and never into the
    // player's body.
    void Walk(mg::Rigidbody* body, mg::Vec3 motion);
    // From the player's position, how near the creature's body lets it come: its front plus the player's width.
    float BodyDistance();
    float BiteRange();
    // The lunge's step this frame; true while it, not the chase or the bite, decides what the creature does.
    bool LungeStep(mg::Rigidbody* body, float distance);
    void Crouch(float amount);  // 0 upright, 1 fully crouched
    // One cycle of the attack clip that drains is one bite for the player to see and hear: counted here.
    void TrackCycle(const mg::Animation& anim);
    void ReportBite(mg::GameObject* victim, const mg::Animation& anim);
    void Freeze(mg::Rigidbody* body);
    bool Bites(std::string_view tag) const;
    mg::Animation* ModelAnimation() const;

    static constexpr double kReplanEvery = 0.25;  // seconds of game time between plans of the way
    static constexpr float kReplanMove = 0.5;      // a player who moved this far since the plan gets a new one
    static constexpr float kCornerReached = 0.15f;
    static constexpr float kMeshReach = 1.0f;      // a step is put back on the mesh within this distance
    static constexpr float kBodyGap = 0.05f;       // kept between the creature's front and the player's side

    std::vector<mg::Vec3> way_;
    std::size_t wayNext_ = 0;
    double plannedAt_ = -1;
    mg::Vec3 plannedFor_;
    float bodyFront_ = -1, playerRadius_ = 0;

    const BiteRules& rules_;
    float lungeTimer_ = 0, lungeRestLeft_ = 0, lunged_ = 0;
    mg::Vec3 lungeDir_;
    mg::Vec3 bodyScale_{1, 1, 1};
    bool crouched_ = false;
    std::uint64_t cycle_ = 1, reportedCycle_ = 0, lastClipFrame_ = 0;
    float lastClipTime_ = 0;
};

}  // namespace game
