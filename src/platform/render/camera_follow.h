// A camera rig that follows a target from behind and above: each frame, after every update, the camera glides
// towards a point `distance` behind and `height` above the target and looks at a point `lookHeight` above it.
// It keeps a clear view: a ray from the look point to where the camera wants to be stops at the first fixed solid
// (a table leg, a wall; not a moving body, not the target) and the camera stays `pullMargin` short of it. It comes
// in at once and glides back out at `pullSmoothing`, so a leg passing by does not make it jump back and forth.
// A surface facing down over the look point (a shelf or a table top above) does not push it in: the camera drops
// below that surface instead. When the way back is mostly blocked (the target backs into a wall or a corner) the
// camera swings round the target to where the way is clear instead of pressing against it (and rises over it
// where no way round is clear), and it keeps `nearClearance` from every fixed solid, so the view never cuts into
// a wall to what lies behind it.
//
// A fight in view: while an active object tagged `focusTag` (a creature) is within `focusRange` of the target
// (let go beyond `focusRelease`), the camera frames the nearest such one with the target, looking at the middle
// between them from higher up, and swings round so that its view crosses the line between them at `focusSwing`
// degrees or more: the nearer one then stands beside the other on the screen, not in front of it. When something
// in the way pulls the framing camera in close, it rises and looks down more steeply (towards `focusRisePitch`),
// so the two still stand apart on the screen.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/tags.h"

namespace mg {

class CameraFollow : public Behaviour {
public:
    static void Describe(TypeBuilder<CameraFollow>& t);

    Ref<GameObject> target;  // when empty, the active object carrying `targetTag`
    std::string targetTag{kPlayerTag};
    float distance = 4;      // behind the target, world units
    float height = 2;        // above the target
    float lookHeight = 0.5;  // the point looked at, above the target
    float smoothing = 6;     // how fast it closes the gap, per second (0: at once)
    float pullMargin = 0.3f;     // kept between the camera and the solid in its way
    float minDistance = 0.6f;    // never nearer the look point than this
    float probeRadius = 0.5f;    // how far around the camera's place the view is kept clear
    float pullSmoothing = 3;     // how fast it goes back out once the way is clear, per second
    float pulledDistance = 0;    // from the look point, after the pull-in (console-readable)
    bool swingRound = true;       // a mostly blocked way back swings the camera round the target (else only pulls in)
    float nearClearance = 0.6f;   // kept between the camera and any fixed solid around it
    float liftHeight = 2.6f;      // above the look point, where the camera rises when the way back is blocked
    float liftSmoothing = 4;      // how fast it rises and settles, per second
    float lift = 0;               // how far it has risen, 0 to 1 (console-readable)
    float wallSwing = 0;          // degrees swung round the target away from a wall behind it (console-readable)
    float swingWithin = 1.5f;     // away from a fight, only a way back clear for less than this swings round
    // Framing a fight.
    std::string focusTag;         // empty: no fight framing
    float focusRange = 4;
    float focusRelease = 5;
    float focusDistance = 3;   // from the middle of the two, across the floor
    float focusHeight = 2.2f;     // above the target
    float focusSwing = 70;        // least angle, degrees, between the view and the line through the two
    float focusSmoothing = 5;     // how fast the framing comes in and goes, per second
    float focusWeight = 0;        // how far the framing has come in, 0 to 1 (console-readable)
    // A fight pulled in close: the camera rises towards looking down at focusRisePitch degrees.
    float focusRisePitch = 62;
    float focusRiseSmoothing = 8;  // how fast it rises and settles, per second
    float focusRise = 0;           // how far it has risen, 0 to 1 (console-readable)

    void LateUpdate() override;
    // Puts the camera where it is going at once (level start, a teleport).
    void Snap();

private:
    GameObject* Target() const;
    // How far along `dir` (unit) from `from` the camera may go, up to `length`; a down-facing surface in the way
    // is reported through `ceiling` (its height) instead of shortening the way.
    float ClearDistance(Vec3 from, Vec3 dir, float length, GameObject* target, float* ceiling) const;
    float ClearAlong(Vec3 from, Vec3 dir, float length, GameObject* target, float* ceiling) const;  // one ray
    // The goal and look point of the fight framing, blended in by focusWeight.
    void Frame(GameObject* t, Vec3& goal, Vec3& look);
    // Where the camera goes when the way back is blocked: up over `look` (short of a top above), then back along
    // `back` across the floor as far as the room allows.
    Vec3 Risen(Vec3 look, Vec3 back, GameObject* t) const;
    // Moves `at` away from fixed solids closer than nearClearance across the floor (never past `look`).
    Vec3 KeepClear(Vec3 at, Vec3 look, GameObject* t) const;
    bool placed_ = false;
    Vec3 rig_;  // where the camera would be with nothing in the way
    // The creature framed with the target, or null.
    GameObject* FindFocus(GameObject* t);
    Ref<GameObject> focusObject_;
    Vec3 focus_;
    Vec3 fightAxis_;  // from the target to the creature framed, across the floor (unit; zero when none)
    float wallTarget_ = 0;  // the swing it is gliding to
    int wallSide_ = 0;   // which way round it swung from a wall last (+1 or -1; 0: not yet)
    std::vector<Vec3> near_;  // where the focus-tagged objects within focusRange stand
    Vec3 lastWay_;            // the way the fight framing looked last (across the floor)
    bool hasWay_ = false;
};

}  // namespace mg
