// The sun or room light of a scene: one directional light shining along its object's forward axis, with an
// ambient light that blends from `skyAmbient` on surfaces facing up to `groundAmbient` on those facing down.
// The renderer uses the most recently enabled live one.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace mg {

class Engine;

class Light : public Behaviour {
public:
    static void Describe(TypeBuilder<Light>& t);

    Color color{0.78f, 0.76f, 0.7f, 1};
    Color skyAmbient{0.42f, 0.46f, 0.52f, 1};
    Color groundAmbient{0.26f, 0.24f, 0.22f, 1};

    // The light the scene is lit by; null when none is live.
    static Light* Current(const Engine& engine);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace mg
