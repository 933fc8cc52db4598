// A creature that wanders the navigation mesh: whenever its agent has no path (at its first physics step, after
// arriving, after its agent was switched off and on) it picks a random point of the mesh within reach and walks
// there.
#pragma once

#include "platform/behaviour.h"

namespace mg {
class NavMeshAgent;
}  // namespace mg

namespace game {

class randommove : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<randommove>& t);

    static constexpr float kWanderRadius = 50;  // how far a destination is drawn, and how far it is looked for
    static constexpr int kWanderAreaMask = 1;   // the first navigation area only

    // The navigation agent on the same object, looked up on first use.
    mg::NavMeshAgent* Agent();
    // Draws a point in the ball of kWanderRadius round the creature and sends the agent to the mesh point nearest
    // to it; without one that near the agent keeps no path and the next physics step draws again.
    void RandomBot();

    void FixedUpdate() override;

private:
    mg::Ref<mg::NavMeshAgent> m_Agent;
};

}  // namespace game
