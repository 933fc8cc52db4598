// What a loading screen tells about the level it leads to: "Level N: its name", its goal and a tip, from the
// level catalog. The menu's loading panel briefs the level being launched (the build index under "level"); the
// clear panel's next-level overlay briefs the level after the running one.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/ref.h"

namespace mg {
class Text;
}  // namespace mg

namespace game {

class LevelBriefing : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<LevelBriefing>& t);

    mg::Ref<mg::Text> title;  // "Level 4: The Rat Behind the Stove"
    mg::Ref<mg::Text> goal;
    mg::Ref<mg::Text> tip;
    bool next = false;        // the level after the running one, instead of the one the menu launches

    // The build index briefed now.
    int Level() const;

    void OnEnable() override;
    void Update() override;

private:
    void Fill();
};

}  // namespace game
