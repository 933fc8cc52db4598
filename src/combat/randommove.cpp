/*
 * Keeps an agent walking by giving it a new random destination whenever a physics step finds it
 * without a path.
 */
#include "combat/randommove.h"

#include "platform/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_mesh.h"

namespace game {

namespace {
// A uniformly random point of the unit ball: points of the enclosing cube are drawn until one falls inside.
mg::Vec3 InsideUnitSphere(mg::Device& device) {
    for (;;) {
        mg::Vec3 p{device.RandomRange(-1.0f, 1.0f), device.RandomRange(-1.0f, 1.0f), device.RandomRange(-1.0f, 1.0f)};
        // (0.9, 0.9, 0) gives 1.62 and is drawn again; (0.6, 0.6, 0.5) gives 0.97 and is kept.
        // Scaling rejected points down instead would crowd the directions of the cube's corners.
        if (mg::Dot(p, p) <= 1.0f) return p;
    }
}
}  // namespace

void randommove::Describe(mg::TypeBuilder<randommove>& t) {
    t.field("m_Agent", &randommove::m_Agent).op("RandomBot", &randommove::RandomBot);
}

mg::NavMeshAgent* randommove::Agent() {
    if (!m_Agent) m_Agent = gameObject()->GetComponent<mg::NavMeshAgent>();
    return m_Agent;
}

void randommove::FixedUpdate() {
    if (auto* agent = Agent(); agent && !agent->hasPath()) RandomBot();
}

void randommove::RandomBot() {
    mg::NavMeshAgent* agent = Agent();
    if (!agent) return;
    const mg::Vec3 around = InsideUnitSphere(mg::Engine::Current().device) * kWanderRadius + gameObject()->position();
    mg::NavMeshHit hit;
    // The search radius adds to the draw's, so a destination can lie up to 100 units away.
    if (mg::NavMesh::SamplePosition(around, hit, kWanderRadius, kWanderAreaMask)) agent->SetDestination(hit.position);
}

}  // namespace game
