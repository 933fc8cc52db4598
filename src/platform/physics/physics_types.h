// Registers the physics component types (colliders, Rigidbody, CharacterController) with the registry.
#pragma once

namespace mg {
void RegisterPhysicsTypes();
}
