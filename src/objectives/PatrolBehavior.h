// A creature walking a fixed round of patrol points: it walks straight at each point in turn (slopes and heights
// included, its gravity off), waits there for a random time, and goes on to the next, cyclically. A random walk
// clip plays at every departure and a random idle clip at every arrival. Switching the component off freezes the
// creature where it stands, its round kept as it was.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace mg {
struct AnimClip;
}  // namespace mg

namespace game {

enum class PatrolBehaviorState { MovingToNextPatrolPoint = 0, WaitingForNextMove = 1 };

class PatrolBehavior : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<PatrolBehavior>& t);

    static constexpr float kArrivalDistance = 0.5f;
    static constexpr float kClipFade = 0.2f;

    // Scene data.
    std::vector<mg::Ref<mg::GameObject>> patrolPoints;  // visited in order, round and round; at least one
    float patrolWalkSpeed = 2;                  // units per second
    std::vector<mg::AnimClip*> patrolWalkAnimationList;  // at least one each
    std::vector<mg::AnimClip*> patrolIdleAnimationList;
    float delayAtPatrolPointMin = 2;  // seconds, both bounds included
    float delayAtPatrolPointMax = 5;

    void Start() override;
    void Update() override;

private:
    int stateValue() const { return static_cast<int>(patrolBehaviorState); }
    void SetStateValue(int v);

    void PlayRandomWalkAnimation();
    void PlayRandomIdleAnimation();
    void PlayRandom(const std::vector<mg::AnimClip*>& clips);
    mg::Vec3 GetCurrentDestination() const;
    void ChooseNextDestination();
    void UpdateMovingToNextPatrolPoint();
    void UpdateWaitingForNextMove();

    PatrolBehaviorState patrolBehaviorState = PatrolBehaviorState::MovingToNextPatrolPoint;
    int patrolPointIndex = 0;
    float timeToWaitBeforeNextMove = -1;  // -1 until the first arrival
};

}  // namespace game
