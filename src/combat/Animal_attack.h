// An animal that wanders the navigation mesh (its agent driven by randommove) until the player comes near, then
// chases and bites the player, and hands itself back to the agent and the wanderer when the player leaves. Its
// bite hurts the player only.
#pragma once

#include "combat/BiteAttacker.h"

namespace mg {
class NavMeshAgent;
}  // namespace mg

namespace game {

class Animal_attack : public BiteAttacker {
public:
    static void Describe(mg::TypeBuilder<Animal_attack>& t);
    Animal_attack();

    mg::Ref<mg::NavMeshAgent> agent;

protected:
    void SwitchAgent(bool on) override;
    void SwitchWanderer(bool on) override;
};

}  // namespace game
