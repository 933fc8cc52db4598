// A mouse hole the mouse runs into: the moment the visit is decided cleared with the mouse near the hole's mouth
// (it reached the finish in front of it), the mouse's own steering stops and it runs to the mouth and on into
// the dark tunnel, where it is lost from sight. Points are in the hole's own frame.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"

namespace game {

class HoleRun : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<HoleRun>& t);

    mg::Vec3 mouth{0, 0, -1};     // just in front of the opening
    mg::Vec3 inside{0, 0, -0.2f};  // deep in the tunnel
    float reach = 5;              // how near the mouth the mouse must be when the visit is decided
    float speed = 3;              // units per second of the run
    bool running = false;         // the mouse is running in (console-readable)
    bool gone = false;            // the mouse is in the hole, out of sight (console-readable)

    void Update() override;

private:
    void Start(mg::GameObject* mouse);
    int leg_ = 0;  // 0: to the mouth, 1: into the tunnel
};

}  // namespace game
