// How a creature's floating health bar looks: coloured by the health left (green when full, yellow at half, red
// near the end), blinking white for a moment at each bite, with a pale trail behind the bar that shows what the
// latest bites took and follows the bar down a little later. The creature's health writes only the bar's fill;
// this component reads it.
#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/math.h"

namespace mg {
class Image;
}  // namespace mg

namespace game {

class HealthBarView : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<HealthBarView>& t);

    static constexpr float kBlinkTime = 0.12f;   // seconds of white after a bite
    static constexpr float kTrailDelay = 0.4f;   // the trail waits this long after the latest bite
    static constexpr float kTrailSpeed = 0.8f;   // then falls this much of a bar a second

    mg::Ref<mg::Image> bar;    // the fill the creature's health writes
    mg::Ref<mg::Image> trail;  // the pale copy behind it

    // The bar's colour for a fill amount.
    static mg::Color ColorFor(float fill);

    void Start() override;
    void LateUpdate() override;

private:
    float shown_ = 1;  // the fill seen in the latest frame
    float blink_ = 0;
    float trailWait_ = 0;
};

}  // namespace game
