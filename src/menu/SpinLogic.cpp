#include "menu/SpinLogic.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/object.h"

namespace game {

void SpinLogic::Describe(mg::TypeBuilder<SpinLogic>& t) {
    // The spin state is the component's own; it is declared so the console can watch it.
    t.field("f_lastX", &SpinLogic::f_lastX)
        .field("f_difX", &SpinLogic::f_difX)
        .field("i_direction", &SpinLogic::i_direction);
}

void SpinLogic::Awake() {
    facing_ = gameObject()->localRotation;
    awake_ = true;
}

void SpinLogic::Face() {
    if (!awake_) return;  // not yet shown: it starts from the scene's rotation anyway
    gameObject()->localRotation = facing_;
    f_difX = kIdleStep;
}

void SpinLogic::OnEnable() { Face(); }

void SpinLogic::Update() {
    const mg::Input& in = mg::Engine::Current().input;
    mg::GameObject* go = gameObject();
    const mg::Vec3 up{0, 1, 0};
    if (in.pointerDownThisFrame()) {
        // A fresh touch stops the spin; the drag starts with the next frame.
        f_difX = 0;
        return;
    }
    if (in.pointerHeld()) {
        const float x = in.mouseX();
        f_difX = std::fabs(f_lastX - x);
        if (f_lastX < x) {
            i_direction = -1;
            go->Rotate(up, -f_difX);
        }
        if (f_lastX > x) {
            i_direction = 1;
            go->Rotate(up, f_difX);
        }
        f_lastX = -x;
        return;
    }
    // Idle: the step eases towards the idle step (a step between 0.5 and 0.55 stays) and turns the last way dragged,
    // a step a frame of the menu's game time: a frame without game time (under a full-screen ad) turns nothing.
    if (mg::Time::deltaTime() <= 0) return;
    if (f_difX > kIdleStep) f_difX -= kEaseStep;
    if (f_difX < kIdleStep) f_difX += kEaseStep;
    go->Rotate(up, f_difX * static_cast<float>(i_direction));
}

}  // namespace game
