// A billboard: keeps a world-space display (a creature's floating health bar) turned the same way as the camera
// whose view is shown (the main camera, or the kill camera while it has cut in), so it is always seen face on.
// It turns again after the cameras have moved in the frame, so it never shows the view of a frame before.
#pragma once

#include "platform/behaviour.h"

namespace mg {
class Camera;
}  // namespace mg

namespace game {

class CameraFacing : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<CameraFacing>& t);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Face();
    mg::Ref<mg::Camera> m_Camera;  // the camera of the object tagged "MainCamera", found at start
};

}  // namespace game
