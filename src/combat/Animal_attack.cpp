/*
 * Sets up a biter that targets the player tag and uses one move clip for both gaits, with separate
 * switches for its nav agent and its wandering component.
 */
#include "combat/Animal_attack.h"

#include "combat/randommove.h"
#include "core/tags.h"
#include "platform/nav/nav_agent.h"
#include "platform/object.h"

namespace game {

namespace {
// It walks with its move clip whether chasing or wandering.
const BiteRules kAnimalRules{&BiteAttacker::moveAnim, &BiteAttacker::moveAnim, {kPlayerTag}, true};
}  // namespace

void Animal_attack::Describe(mg::TypeBuilder<Animal_attack>& t) {
    t.inherit<BiteAttacker>().field("agent", &Animal_attack::agent);
}

Animal_attack::Animal_attack() : BiteAttacker(kAnimalRules) {}

// Does nothing when no agent is set.
void Animal_attack::SwitchAgent(bool on) {
    if (agent) agent->SetEnabled(on);
}

// Looked up afresh on each call, so an object without a randommove is simply left alone.
void Animal_attack::SwitchWanderer(bool on) {
    if (auto* wanderer = gameObject()->GetComponent<randommove>()) wanderer->SetEnabled(on);
}

}  // namespace game
