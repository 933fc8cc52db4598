// The goal card: when a level starts it shows the level's name, its goal and a tip (from the level catalog,
// assets/levels.json) for a few seconds; the pause menu's goal button shows it again. It counts real time, so it
// also goes away on its own over the paused game; a tap on it puts it away at once. The card of the level's start
// goes away when the pause menu opens, and the pause menu's card when the menu closes.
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
    mg::Ref<mg::GameObject> playScreen;  // the in-play overlay: the start's card goes with it when the visit ends
    // Over play the card keeps clear of the mouse and what lies ahead of it (at the foot of the screen, between the
    // stick and the bite). Over the pause menu it takes the place of the menu's title (hidden meanwhile), clear of
    // its buttons, on every screen: it hangs from the top centre `pauseY` down (the narrow screens' own placements
    // are set aside meanwhile).
    mg::Ref<mg::GameObject> pauseTitle;
    float pauseY = 0;
    float seconds = 4;             // how long the card stays up, real time
    float shownFor = 0;            // real time since it was last shown (console-readable)

    void Show();
    void Hide();

    void Start() override;
    void Update() override;

private:
    void Place(bool overPause);
    bool overPause_ = false;  // shown from the pause menu
    bool placed_ = false;     // the card's own place has been read
    mg::Vec3 playMin_, playMax_, playPivot_, playPos_;  // its RectTransform over play
};

}  // namespace game
