// A camera rig that follows a target from behind and above: each frame, after every update, the camera glides
// towards a point `distance` behind and `height` above the target and looks at a point `lookHeight` above it.
// It keeps a clear view: a ray from the look point to where the camera wants to be stops at the first fixed solid
// (a table leg, a wall; not a moving body, not the target) and the camera stays `pullMargin` short of it. It comes
// in at once and glides back out at `pullSmoothing`, so a leg passing by does not make it jump back and forth.
// A surface facing down over the look point (a shelf or a table top above) does not push it in: the camera drops
// below that surface instead.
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
    float pullMargin = 0.3f;     // kept between the camera and the solid in its way
    float minDistance = 0.6f;    // never nearer the look point than this
    float probeRadius = 0.5f;    // how far around the camera's place the view is kept clear
    float pullSmoothing = 3;     // how fast it goes back out once the way is clear, per second
    float pulledDistance = 0;    // from the look point, after the pull-in (console-readable)

    void LateUpdate() override;
    // Puts the camera where it is going at once (level start, a teleport).
    void Snap();

private:
    GameObject* Target() const;
    // How far along `dir` (unit) from `from` the camera may go, up to `length`; a down-facing surface in the way
    // is reported through `ceiling` (its height) instead of shortening the way.
    float ClearDistance(Vec3 from, Vec3 dir, float length, GameObject* target, float* ceiling) const;
    float ClearAlong(Vec3 from, Vec3 dir, float length, GameObject* target, float* ceiling) const;  // one ray
    bool placed_ = false;
    Vec3 rig_;  // where the camera would be with nothing in the way
};

}  // namespace mg
