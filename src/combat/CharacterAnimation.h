// The player's movement clip and gait. Every frame, after all updates, it picks "walk", "idle" or "jumpBite" from
// the on-screen joystick and the character controller's ground contact, sets how fast the joystick drives the
// player forward (faster while the speed boost is held), and publishes the gait for the female companion.
#pragma once

#include "platform/behaviour.h"

namespace mg {
class Animation;
class CharacterController;
}  // namespace mg

namespace game {

class CharacterAnimation : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<CharacterAnimation>& t);

    static constexpr float kFade = 0.3f;            // every movement cross-fade, same layer
    static constexpr float kWalkClipSpeed = 3;      // "walk" while pushing forward, boost or not
    static constexpr float kBoostClipSpeed = 5;     // "walk" while boosted, in frames without forward input
    static constexpr float kForwardSpeed = 5;       // "Vertical" axis speed, units per second
    static constexpr float kBoostForwardSpeed = 10;

    // Gaits published in Femalerat.
    static constexpr int kIdle = 0, kWalking = 1, kInAir = 2;

    // The player's character controller: the first one on the object or below it at start. Other code switches it
    // off and on together with this component.
    mg::Ref<mg::CharacterController> cc;

    // Cross-scene state, reset when a player starts.
    static inline bool Speed = false;  // the speed boost is held
    static inline int Femalerat = 0;   // the gait for the companion: kIdle, kWalking or kInAir

    void SpeedUp();    // boost control pressed
    void SpeedStop();  // boost control released

    // The playback speed of the "walk" clip (0 without one), as the console sees it.
    float walkSpeed() const;
    void SetWalkSpeed(float s);

    void Start() override;
    void LateUpdate() override;

private:
    void SetClipSpeed(const char* clip, float speed) const;
    bool Grounded() const;

    mg::Ref<mg::Animation> anim;  // the first clip player on the object or below it at start
};

}  // namespace game
