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

void CameraFacing::Update() { Face(); }

void CameraFacing::LateUpdate() { Face(); }

void CameraFacing::Face() {
    // The view shown: a cut-away camera (the kill camera) while one is live, else the main camera. With neither
    // (the camera found at start switched off or gone) the display keeps its turn.
    const mg::Camera* cam = mg::Camera::Current();
    if (!cam && m_Camera && m_Camera->isActiveAndEnabled()) cam = m_Camera;
    if (!cam) return;
    // Looking along the camera's forward direction with the camera's up is the camera's own orientation.
    gameObject()->SetRotation(cam->gameObject()->rotation());
}

}  // namespace game
