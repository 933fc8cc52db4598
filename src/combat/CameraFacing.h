// A billboard: keeps a world-space display (a creature's floating health bar) turned the same way as the main
// camera, so it is always seen face on.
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

private:
    mg::Ref<mg::Camera> m_Camera;  // the camera of the object tagged "MainCamera", found at start
};

}  // namespace game
