// The end of the game as the menu shows it, after the last level's clear: the player's mouse at home, still on its
// turntable and turned a little towards its mate beside it, with the last visit's stars and coins on the panel.
// The level leaves the visit here (`Visit`) before it loads the menu on the ending panel. One on that panel: while
// it is up the mate shows beside the selected mouse and the mouse's turntable stands still; once it goes, the mate
// goes and the turntable turns again from facing the camera.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace mg {
class Text;
}  // namespace mg

namespace game {

class MenuGui;

class EndingPanel : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<EndingPanel>& t);

    mg::Ref<MenuGui> menu;                       // whose selected mouse is at home
    std::vector<mg::Ref<mg::GameObject>> stars;  // the visit's stars: the first `lastStars` show
    mg::Ref<mg::Text> earned;                    // "+150 coins": what the visit brought in
    mg::Ref<mg::GameObject> mate;                // shown beside the mouse while the ending is up
    mg::Vec3 mateOffset{0.5f, 0, 0.15f};         // the mate's place from the mouse's
    float mateYaw = 210;                         // the mate's turn: mostly to the camera, towards the mouse
    float mouseYaw = 155;                        // the mouse's turn: mostly to the camera, towards the mate

    // The last visit's outcome, for the ending (cross-scene, like the menu's panel number).
    static inline int lastStars = 0;
    static inline int lastCoins = 0;
    static void Visit(int stars, int coins);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    mg::GameObject* Shown() const;
    void LetGo();
    mg::Ref<mg::GameObject> still_;  // the mouse whose turntable stands still
};

}  // namespace game
