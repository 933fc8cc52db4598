// The clear panel's way on: "Next level" loads the level after this one straight from here, keeping the chosen
// character as a restart does, after a short overlay that names the next level and its goal. It asks for no ad of
// its own (the clear has just asked for one). The button hides on the last level.
#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"

namespace game {

class NextLevel : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<NextLevel>& t);

    static constexpr int kLastLevel = 18;

    mg::Ref<mg::GameObject> button;   // "Next level" on the clear panel
    mg::Ref<mg::GameObject> overlay;  // the loading overlay briefing the next level
    float delay = 1.5f;               // seconds the overlay shows before the load

    bool HasNext() const;
    void Go();    // the button
    void Load();  // the timed call that loads the next level

    void Start() override;
    void Update() override;

private:
    bool going_ = false;
};

}  // namespace game
