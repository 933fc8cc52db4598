// Short hints that teach the first level, one at a time, each gone once the player has done it:
//   "move"  shown from the start until the mouse has walked `walkDistance` from where it started;
//   "eat"   shown while `eatButton` is up (the mouse stands in food) until an item of food is finished;
//   "more"  shown next until one more item of food is finished (the way on to the next one);
//   "bite"  shown next until the bite button is pressed (the button's click calls Bitten).
// `steps` names the hints in order and `texts` gives their words; a step whose name is unknown is skipped. A
// player on the keyboard reads `keyTexts` instead where it has words for the step (naming the keys); a player on
// a touch screen or a gamepad reads `texts`.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace mg {
class Text;
}

namespace game {

class LevelHints : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<LevelHints>& t);

    std::vector<std::string> steps;
    std::vector<std::string> texts;
    std::vector<std::string> keyTexts;
    mg::Ref<mg::GameObject> panel;  // shown while a hint is up
    mg::Ref<mg::Text> label;
    mg::Ref<mg::GameObject> eatButton;
    float walkDistance = 2;
    int step = 0;  // the hint being taught; steps.size() once all are done (console-readable)

    void Bitten();

    void Start() override;
    void Update() override;

private:
    bool Done(const std::string& name);
    mg::Vec3 start_;
    int food_ = 0;
    bool bitten_ = false;
};

}  // namespace game
