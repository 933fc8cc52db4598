// The female mouse's movement clip, copied from the player's published gait: "walk", "idle" or "jumpBite". It only
// animates her; something else moves her.
#pragma once

#include "platform/behaviour.h"

namespace mg {
class Animation;
}  // namespace mg

namespace game {

class femaleratwalk : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<femaleratwalk>& t);

    static constexpr float kFade = 0.3f;
    static constexpr float kBoostClipSpeed = 5;
    static constexpr float kWalkClipSpeed = 3;

    // The playback speed of her "walk" clip (0 without one), as the console sees it.
    float walkSpeed() const;
    void SetWalkSpeed(float speed);

    void Start() override;
    void LateUpdate() override;

private:

    mg::Ref<mg::Animation> anim;  // the first clip player on the object or below it at start
};

}  // namespace game
