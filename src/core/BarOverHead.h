// Keeps a creature's floating health bar clear of its head as the camera shown sees it, whichever way the
// creature faces and however steeply the camera looks down: the bar stands at its own place over the body and
// rises up the screen (along the camera's up) as far as its lower edge must to clear the top of the head by
// `gap`. Seen from behind and above, a bar fixed over the body's middle lay on the head and hid the eyes.
//
// The head is measured once, at the start, from the rest bounds of the models the creature draws (its bar left
// out): the front of those bounds, as long as the body is wide, their whole height. The bar's
// half height is that of its own quads. The damage numbers and the target arrow stand over the bar's top (Top).
#pragma once

#include "platform/behaviour.h"
#include "platform/math.h"

namespace game {

class BarOverHead : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<BarOverHead>& t);

    float gap = 0.05f;  // world units between the top of the head and the bar's lower edge, across the view

    // The shown bar over `creature` (an active BarOverHead among its children), or null.
    static BarOverHead* Of(const mg::GameObject* creature);
    // The middle of the bar's upper edge, as the camera shown sees it now.
    mg::Vec3 Top() const;

    void Start() override;
    void LateUpdate() override;

private:
    // Where the bar's middle belongs now.
    mg::Vec3 Place() const;

    bool measured_ = false;
    mg::Vec3 rest_;        // the bar's own place, in the creature's own space
    mg::Vec3 head_;        // the head box's middle, in the creature's own space (unscaled)
    mg::Vec3 half_;        // its half sides
    float halfHeight_ = 0; // the bar's, world units at the bar's own scale
};

}  // namespace game
