// The showcase turntable of the menu: dragging the pointer sideways spins the object about its own up axis, and
// on release it keeps spinning the way it was dragged, easing back to an idle step of about half a degree per
// frame. A tap stops it for a moment, and the idle spin climbs back from there. Every step is per frame. Each time
// a showcase is shown again (a newly selected character), and when the roster opens on the one already shown
// behind the menu (`Face`), it starts from the way it faced in the scene: towards the camera.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"

namespace game {

class SpinLogic : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<SpinLogic>& t);

    static constexpr float kIdleStep = 0.5f;   // degrees per frame the showcase settles at
    static constexpr float kEaseStep = 0.05f;  // change of the step per idle frame

    // Back to the way the scene faced it (towards the camera), turning on from there at the idle step.
    void Face();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    mg::Quat facing_;  // the rotation the scene gave it
    bool awake_ = false;
    float f_lastX = 0;     // the pointer's horizontal movement of the previous dragged frame, negated
    float f_difX = kIdleStep;  // the spin step, degrees per frame
    int i_direction = 1;   // the way the idle spin turns: 1 or -1
};

}  // namespace game
