// A camera rig that follows a target from behind and above: each frame, after every update, the camera glides
// towards a point `distance` behind and `height` above the target and looks at a point `lookHeight` above it.
#pragma once

#include <string>

#include "platform/behaviour.h"

namespace mg {

class CameraFollow : public Behaviour {
public:
    static void Describe(TypeBuilder<CameraFollow>& t);

    Ref<GameObject> target;  // when empty, the active object carrying `targetTag`
    std::string targetTag = "Player";
    float distance = 4;      // behind the target, world units
    float height = 2;        // above the target
    float lookHeight = 0.5;  // the point looked at, above the target
    float smoothing = 6;     // how fast it closes the gap, per second (0: at once)

    void LateUpdate() override;
    // Puts the camera where it is going at once (level start, a teleport).
    void Snap();

private:
    GameObject* Target() const;
    bool placed_ = false;
};

}  // namespace mg
