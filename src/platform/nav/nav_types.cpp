/*
 * Enters both navigation components in the shared registry, each under a string equal to its class
 * name.
 */
#include "platform/nav/nav_types.h"

#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/reflect.h"

namespace mg {

void RegisterNavTypes() {
    auto& r = Registry::Get();
    r.Register<NavMeshAgent>("NavMeshAgent");
    r.Register<NavMeshConfig>("NavMeshConfig");
}

}  // namespace mg
