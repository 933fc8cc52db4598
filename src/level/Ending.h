// The end of the game: the last level's clear leads home instead of on. In the place of "Next level" its clear
// panel shows `button` ("Home"), and a little after the clear (or at once from the button) the game goes home: the
// menu opens on its ending panel, with the player's mouse at home beside its mate, the visit's stars and coins, a
// line of the story, the credits and the way back to the menu. A full-screen ad over the clear panel holds the
// wait. On any other level it does nothing. One on the level controller, beside NextLevel (which says whether a
// level comes next), GamePlay (the visit's stars) and ClearSummary (its coins).
#pragma once

#include "platform/behaviour.h"
#include "platform/ref.h"

namespace game {

class Ending : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<Ending>& t);

    mg::Ref<mg::GameObject> button;  // on the clear panel, in the place of "Next level"
    mg::Ref<mg::GameObject> clear;   // the clear panel it comes after
    float delay = 2.5f;              // real seconds of the clear panel before the ending comes by itself
    float clearFor = 0;              // real time the clear panel has shown (console-readable)

    bool IsLastLevel() const;
    void Show();

    void Update() override;

private:
    bool shown_ = false;
};

}  // namespace game
