/*
 * Connects an agent component to the navigation system, which does the planning. Enabling
 * registers the agent and disabling takes it out; in between, requests are forwarded through
 * system_. While that pointer is null, requests for a destination or a warp just return false.
 */
#include "platform/nav/nav_agent.h"

#include "platform/engine.h"
#include "platform/nav/nav_system.h"

namespace mg {

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& t) {
    // Properties go through accessors, so writing one can act: setting destination plans a path,
    // and setting hasPath to false drops it.
    t.field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("areaMask", &NavMeshAgent::areaMask)
        .field("autoBraking", &NavMeshAgent::autoBraking)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .field("avoidanceQuality", &NavMeshAgent::avoidanceQuality)
        .property("isStopped", &NavMeshAgent::isStopped, &NavMeshAgent::SetStopped)
        .property("destination", &NavMeshAgent::destination, &NavMeshAgent::SetDestinationField)
        .property("hasPath", &NavMeshAgent::hasPath, &NavMeshAgent::SetHasPath)
        .property("remainingDistance", &NavMeshAgent::remainingDistance, &NavMeshAgent::SetRemaining)
        .property("velocity", &NavMeshAgent::velocity, &NavMeshAgent::SetVelocity)
        .property("isOnNavMesh", &NavMeshAgent::isOnNavMesh, &NavMeshAgent::SetOnNavMesh)
        .op("ResetPath", &NavMeshAgent::ResetPath);
}

void NavMeshAgent::OnEnable() {
    Engine* engine = gameObject()->engine();
    system_ = engine ? NavSystem::Of(*engine) : nullptr;
    if (system_) system_->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    // The agent must leave the system before the pointer is cleared, or it would stay registered.
    if (system_) system_->RemoveAgent(*this);
    system_ = nullptr;
}

bool NavMeshAgent::SetDestination(Vec3 target) { return system_ && system_->SetDestination(*this, target); }

void NavMeshAgent::ResetPath() {
    if (system_) system_->ResetPath(*this);
    // Cleared here too, so the path is gone even when there is no system to ask.
    hasPath_ = false;
}

bool NavMeshAgent::Warp(Vec3 position) { return system_ && system_->Warp(*this, position); }

}  // namespace mg
