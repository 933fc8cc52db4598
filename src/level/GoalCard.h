// The goal card: when a level starts it shows the level's name, its goal and a tip (from the level catalog,
// assets/levels.json) for a few seconds; the pause menu's goal button shows it again. It counts real time, so it
// also goes away on its own over the paused game; a tap on it puts it away at once. The card of the level's start
// goes away when the pause menu opens, so it never hides the menu's buttons.
#pragma once

#include "platform/behaviour.h"

namespace mg {
class Text;
}

namespace game {

class GoalCard : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<GoalCard>& t);

    mg::Ref<mg::GameObject> card;  // the panel shown and hidden
    mg::Ref<mg::Text> title;       // the level's number and name
    mg::Ref<mg::Text> goal;
    mg::Ref<mg::Text> tip;
    mg::Ref<mg::GameObject> pausePanel;  // the level's pause menu
    float seconds = 4;             // how long the card stays up, real time
    float shownFor = 0;            // real time since it was last shown (console-readable)

    void Show();
    void Hide();

    void Start() override;
    void Update() override;

private:
    bool overPause_ = false;  // shown from the pause menu
};

}  // namespace game
