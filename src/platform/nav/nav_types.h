// Registers the navigation module's component types (NavMeshAgent, NavMeshConfig) with the registry.
#pragma once

namespace mg {
void RegisterNavTypes();
}
