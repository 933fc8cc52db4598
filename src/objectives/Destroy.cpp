#include "objectives/Destroy.h"

#include "platform/engine.h"

namespace game {

// Asked again every frame; the earliest request is the one that removes the object.
void Destroy::Update() { mg::Engine::Current().Destroy(gameObject(), kLifetime); }

}  // namespace game
