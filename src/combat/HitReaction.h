// How a struck creature answers a bite: its drawn model flashes white and is knocked back a little, then settles.
// Only the drawing moves (the renderers' offset and flash): the creature's body, colliders and everything the game
// reckons with stay where they are.
#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/math.h"

namespace game {

class HitReaction : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<HitReaction>& t);

    mg::Ref<mg::GameObject> model;  // the drawn parts (every renderer on it and below it)
    float knockDistance = 0.1f;       // world units at the height of the knock
    float knockTime = 0.2f;           // seconds out and back
    float flashTime = 0.12f;          // seconds of white

    // A bite from a point: the model is pushed away from it.
    void Struck(mg::Vec3 from);
    // The console's and the tests' way in: a bite from straight ahead of the creature.
    void Knock();
    float knock() const { return knockLeft_; }

    void LateUpdate() override;

private:
    void Apply(mg::Vec3 offset, float flash);
    mg::Vec3 direction_;
    float knockLeft_ = 0;
    float flashLeft_ = 0;
};

}  // namespace game
