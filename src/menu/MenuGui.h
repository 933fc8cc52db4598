// The main menu: one panel at a time, level selection and launch, open levels and their stars, the coin balance,
// the two volume sliders, quitting and the rewarded video, and the character roster: six mice browsed with two
// arrows, a camera gliding to the selected one, and the locked ones bought for coins. Everything is redrawn every
// frame from the progress store and the cross-scene fields below.
#pragma once

#include <vector>

#include "platform/behaviour.h"

namespace mg {
class Button;
class Text;
class Slider;
class AudioSource;
struct AudioClip;
}  // namespace mg

namespace game {

class MenuGui : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<MenuGui>& t);

    // Scene data.
    std::vector<mg::GameObject*> menu_items;  // the panels; the one at `number` is shown
    mg::GameObject* NextLvlBtn = nullptr;      // leads on from the level selection (to the character choice)
    std::vector<mg::Button*> interactable_btn;  // entry i opens while "Lock" >= i + 1
    std::vector<mg::GameObject*> starShow;      // star panel i, shown while "Lock" >= i + 1
    std::vector<mg::GameObject*> star1, star2, star3;  // rating displays of build index i + 1
    mg::Text* Score1 = nullptr;
    mg::Text* Score2 = nullptr;
    mg::AudioClip* sound = nullptr;         // button click
    mg::AudioSource* music = nullptr;       // plays the click; volume follows SliderMusic
    mg::AudioSource* background = nullptr;  // volume follows SliderSound
    mg::Slider* SliderMusic = nullptr;
    mg::Slider* SliderSound = nullptr;
    mg::GameObject* no_vedio_availbe = nullptr;

    // Roster scene data, index = character index.
    std::vector<mg::GameObject*> Mouse;        // the showcase models; only the selected one is shown
    std::vector<mg::GameObject*> NextMoveCam;  // camera stations: the camera glides to the selected one
    mg::GameObject* maincam = nullptr;         // the menu camera
    mg::GameObject* left_Btn = nullptr;        // hidden at the first character
    mg::GameObject* right_Btn = nullptr;       // hidden at the last character
    mg::GameObject* lock_img = nullptr;        // shown while the selected character is locked
    mg::GameObject* price = nullptr;           // likewise (the buy button sits inside it)
    mg::Button* nextBtn = nullptr;             // confirm; interactable only for a usable character
    mg::GameObject* not_enough_cash = nullptr;  // shown for a while when a purchase finds too few coins

    // Cross-scene state, kept for the life of the application.
    static inline int number = 0;       // the panel to show
    static inline int lvlToLoad = 0;    // the level last chosen
    static inline int value_count = 0;  // the selected character, 0 at every menu start
    static inline bool RewardShow = false;

    // Panels with a role of their own.
    static constexpr int kPanelMain = 0;
    static constexpr int kPanelLevels = 2;
    static constexpr int kPanelLoading = 4;
    static constexpr int kPanelAd = 5;

    static constexpr int kLastCharacter = 5;
    static constexpr float kCamMoveRate = 3.0f;  // share of the remaining way per second (position)
    static constexpr float kCamTurnRate = 1.5f;  // likewise for the rotation

    void Menu_functionality(int value);
    void Levels(int Lvl_Num);
    void Load_level();
    void Call_level();
    void Exit();
    void RewardVideo();
    void OnCLiclvedio_button();

    // Roster.
    void Right_Button();
    void Left_Button();
    void onclick_buy();
    void not_E_cash();
    // Character 0 is free; any other is usable once bought.
    static bool IsUsable(int character);

    void Start() override;
    void Update() override;

private:
    void Click();
    void RefreshRatings();
    void RefreshOpenLevels();
    void RefreshPanels();
    void RefreshRoster();
};

}  // namespace game
