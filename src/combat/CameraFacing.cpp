#include "combat/CameraFacing.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/render/camera.h"

namespace game {

void CameraFacing::Describe(mg::TypeBuilder<CameraFacing>&) {}

void CameraFacing::Start() {
    const mg::GameObject* camObject = mg::Engine::Current().FindWithTag("MainCamera");
    m_Camera = camObject ? camObject->GetComponent<mg::Camera>() : nullptr;
}

void CameraFacing::Update() {
    if (!m_Camera) return;
    // The camera found at start may have been switched off or removed since: then the display keeps its turn.
    if (!m_Camera->isActiveAndEnabled()) return;
    // Looking along the camera's forward direction with the camera's up is the camera's own orientation.
    gameObject()->SetRotation(m_Camera->gameObject()->rotation());
}

}  // namespace game
