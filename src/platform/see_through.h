// Small props that would hide the followed target from the camera fade while they do. Each frame, after the camera
// has moved (put it after the camera's rig on the same object), a mesh marked `seeThrough` whose model box the
// line from the camera to the target's body crosses, or that holds the camera itself, glides to being drawn at
// `shown`; once clear it glides back to solid. Only marked props ever fade (a tuft of grass, a pot, a chair's
// back): furniture the camera keeps clear of by itself and the room's walls stay as they are.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/tags.h"

namespace mg {

class MeshRenderer;

class SeeThrough : public Behaviour {
public:
    static void Describe(TypeBuilder<SeeThrough>& t);

    std::string targetTag{kPlayerTag};
    float shown = 0.3f;       // how much of a prop in the way is drawn (0 none, 1 solid)
    float fadeSpeed = 6;      // how fast it fades and comes back, per second (0: at once)
    float bodyLow = 0.05f;    // the target's body, checked along from this height above its feet...
    float bodyHigh = 0.35f;   // ...to this one

    void LateUpdate() override;
    // Whether the prop drawn by `mr` stands between `eye` and any of the target's points `body` (or holds `eye`).
    static bool InTheWay(const MeshRenderer& mr, Vec3 eye, const Vec3* body, int points);
};

}  // namespace mg
