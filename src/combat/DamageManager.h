// A killable creature's death: the kill is counted for the level, a dead body posed exactly like the creature
// takes its place, its minimap marker goes, the device vibrates and (in every level but one) a kill camera shows
// the moment in slow motion for 2 s of game time. The player's bite decides when; Dead does the rest.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace mg {
struct Prefab;
}  // namespace mg

namespace game {

class DamageManager : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<DamageManager>& t);

    static constexpr float kBodyLifetime = 3;     // game time a dead body stays, with the kill camera
    static constexpr float kKillCameraTime = 2;   // game time of the slow motion
    static constexpr float kKillTimeScale = 0.5f;

    // Dead-body templates of this creature, chosen by Dead's suffix (the bite always asks for 0). Their parts carry
    // the live creature's part names, so the pose can be copied part by part.
    std::vector<mg::Prefab*> deadbody;
    mg::Ref<mg::GameObject> Cam;  // the kill camera: the object tagged "CamChange", found afresh every frame

    void Dead(int suffix);
    void off();  // end of the kill camera, a timed call
    // Puts dst where src is (world position and rotation), then every child of dst where src's first child of the
    // same name is, recursively. Parts without a namesake keep their own pose, and so do their children. Scale is
    // not copied.
    static void CopyTransformsRecurse(const mg::GameObject* src, mg::GameObject* dst);

    void Awake() override;
    void Start() override;
    void Update() override;

    // The kill camera's framing: beside the mouse and the kill, looking at the middle of them.
    static constexpr float kKillLookHeight = 0.2f;
    static constexpr float kKillMargin = 0.6f;
    static constexpr float kKillNearest = 2.2f;
    static constexpr float kKillFarthest = 4;

private:
    void SwitchCamera(bool on);
    void FrameKill(mg::Vec3 kill);
};

}  // namespace game
