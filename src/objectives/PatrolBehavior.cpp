/*
 * Drives a creature round its patrol points with a two-state machine. Update runs one state's step
 * per frame: moving turns, steps forward and tests for arrival, while waiting counts a random
 * delay down. Arrival draws the delay and starts an idle clip; the end of the wait advances the
 * index and starts a walk clip. The state, index and timer are the whole of the progress, so they
 * are also what Describe exposes.
 */
#include "objectives/PatrolBehavior.h"

#include "platform/anim/animation.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"

namespace game {

void PatrolBehavior::Describe(mg::TypeBuilder<PatrolBehavior>& t) {
    t.field("patrolPoints", &PatrolBehavior::patrolPoints)
        .field("patrolWalkSpeed", &PatrolBehavior::patrolWalkSpeed)
        .field("patrolWalkAnimationList", &PatrolBehavior::patrolWalkAnimationList)
        .field("patrolIdleAnimationList", &PatrolBehavior::patrolIdleAnimationList)
        .field("delayAtPatrolPointMin", &PatrolBehavior::delayAtPatrolPointMin)
        .field("delayAtPatrolPointMax", &PatrolBehavior::delayAtPatrolPointMax)
        .property("patrolBehaviorState", &PatrolBehavior::stateValue, &PatrolBehavior::SetStateValue)
        .field("patrolPointIndex", &PatrolBehavior::patrolPointIndex)
        .field("timeToWaitBeforeNextMove", &PatrolBehavior::timeToWaitBeforeNextMove);
}

// A value other than 1 means moving, so an unexpected number still gives a valid state.
void PatrolBehavior::SetStateValue(int v) {
    patrolBehaviorState = v == 1 ? PatrolBehaviorState::WaitingForNextMove : PatrolBehaviorState::MovingToNextPatrolPoint;
}

void PatrolBehavior::Start() {
    patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
    patrolPointIndex = 0;
    timeToWaitBeforeNextMove = -1;
    PlayRandomWalkAnimation();
}

void PatrolBehavior::Update() {
    // Repeated on each update, so gravity switched on elsewhere does not pull the creature off its
    // straight line for long.
    if (auto* body = gameObject()->GetComponent<mg::Rigidbody>()) body->useGravity = false;
    if (patrolBehaviorState == PatrolBehaviorState::WaitingForNextMove) UpdateWaitingForNextMove();
    else UpdateMovingToNextPatrolPoint();
}

void PatrolBehavior::PlayRandom(const std::vector<mg::AnimClip*>& clips) {
    if (clips.empty()) return;
    // The draw relies on an exclusive upper end: three clips must give 0, 1 or 2.
    const int i = mg::Engine::Current().device.RandomRange(0, static_cast<int>(clips.size()));
    auto* anim = gameObject()->GetComponent<mg::Animation>();
    if (anim && clips[static_cast<std::size_t>(i)])
        anim->CrossFade(clips[static_cast<std::size_t>(i)]->name, kClipFade, mg::PlayMode::StopAll);
}

void PatrolBehavior::PlayRandomWalkAnimation() { PlayRandom(patrolWalkAnimationList); }
void PatrolBehavior::PlayRandomIdleAnimation() { PlayRandom(patrolIdleAnimationList); }

// The index must be in range, which the caller checks first. A point that is gone yields the
// creature's own position, so it arrives on the spot, waits and moves on.
mg::Vec3 PatrolBehavior::GetCurrentDestination() const {
    const mg::GameObject* point = patrolPoints[static_cast<std::size_t>(patrolPointIndex)];
    return point ? point->position() : gameObject()->position();
}

void PatrolBehavior::ChooseNextDestination() {
    if (++patrolPointIndex >= static_cast<int>(patrolPoints.size())) patrolPointIndex = 0;
}

void PatrolBehavior::UpdateMovingToNextPatrolPoint() {
    // A round without points, or an index the scene put out of it, leaves the creature standing.
    if (patrolPointIndex < 0 || patrolPointIndex >= static_cast<int>(patrolPoints.size())) return;
    mg::GameObject* self = gameObject();
    const mg::Vec3 destination = GetCurrentDestination();
    const mg::Vec3 ahead = destination - self->position();
    // Practically on the point there is no direction to face, and LookRotation would snap to the
    // identity; the old heading is kept instead.
    if (ahead.Length() > 1e-6f) self->SetRotation(mg::LookRotation(ahead));
    self->Translate(self->forward() * (patrolWalkSpeed * mg::Time::deltaTime()));
    // Tested after the step. At speed 2 and 60 frames a second a step is about 0.033 units, so the
    // creature normally stops just inside the 0.5 radius, not on the point itself.
    if (mg::Distance(self->position(), destination) < kArrivalDistance) {
        timeToWaitBeforeNextMove =
            mg::Engine::Current().device.RandomRange(delayAtPatrolPointMin, delayAtPatrolPointMax);
        patrolBehaviorState = PatrolBehaviorState::WaitingForNextMove;
        PlayRandomIdleAnimation();
    }
}

void PatrolBehavior::UpdateWaitingForNextMove() {
    timeToWaitBeforeNextMove -= mg::Time::deltaTime();
    // The index advances only here, so during the wait it still names the point just reached.
    if (timeToWaitBeforeNextMove < 0) {
        ChooseNextDestination();
        patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
        PlayRandomWalkAnimation();
    }
}

}  // namespace game
