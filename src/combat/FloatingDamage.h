// One floating text item of a FloatingDamagePooler: once shown it steps upward, fades out and then goes idle
// (its object inactive) until the pool uses it again.
//
// Placement: the item's root is a UI element directly on the pool's screen canvas, anchored to the canvas's
// bottom-left corner (anchorMin = anchorMax = 0, 0). "Placing the item" at a screen point sets that root's
// anchoredPosition, in canvas units: the main camera's pixel position from the canvas's corner divided by the
// canvas scale (pixels per canvas unit), as the UI layout places every canvas: over the screen less its reserved
// strips (a banner's), scaled by the shorter sides. The text is a child of the root; its slide and fade are
// relative to the root.
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ui/ui.h"

namespace mg {
class Text;
class RectTransform;
}  // namespace mg

namespace game {

class FloatingDamage : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<FloatingDamage>& t);

    mg::Ref<mg::Text> textDamage;  // the text that shows and moves
    float slideStep = 2;             // canvas units up per step
    float slideWaitTime = 0.05f;     // seconds between two steps
    float normalizedFadeStarts = 0.5f;  // the fade starts at this fraction of slideTotalTime (0.1 to 0.9)
    float slideTotalTime = 1.5f;     // seconds from the show to the end of the fade


    // Idle while the object is inactive, busy while it is active.
    bool busy() const;
    // Puts the item over a world position as the main camera (the object tagged "MainCamera") sees it; without a
    // main camera the item stays where it is.
    void PlaceOver(mg::Vec3 world);

    void ShowMe();
    // Shows the item again from the start of its display, wherever it is in it (a number that grows).
    void Restart();
    void FadeOut();
    void Respaw();
    mg::Routine SlideTop();

    void Awake() override;
    void Update() override;

private:
    mg::RectTransform* TextRect() const;

    float timeFadeStarts = 0;  // slideTotalTime * normalizedFadeStarts, computed at each show
};

}  // namespace game
