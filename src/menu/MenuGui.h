// The main menu: one panel at a time, level selection and launch, open levels and their stars, the coin balance,
// the two volume sliders, quitting and the rewarded video, and the character roster: six mice browsed with two
// arrows, a camera gliding to the selected one, and the locked ones bought for coins. Everything is redrawn every
// frame from the progress store and the cross-scene fields below.
#pragma once

#include <string>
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
    std::vector<mg::Ref<mg::GameObject>> menu_items;  // the panels; the one at `number` is shown
    mg::Ref<mg::GameObject> NextLvlBtn;      // leads on from the level selection (to the character choice)
    std::vector<mg::Ref<mg::Button>> interactable_btn;  // entry i opens while "Lock" >= i + 1
    std::vector<mg::Ref<mg::GameObject>> starShow;      // star panel i, shown while "Lock" >= i + 1
    std::vector<mg::Ref<mg::GameObject>> star1, star2, star3;  // rating displays of build index i + 1
    mg::Ref<mg::Text> Score1;
    mg::Ref<mg::Text> Score2;
    mg::AudioClip* sound = nullptr;         // button click
    mg::Ref<mg::AudioSource> music;       // plays the click; volume follows SliderMusic
    mg::Ref<mg::AudioSource> background;  // volume follows SliderSound
    mg::Ref<mg::Slider> SliderMusic;
    mg::Ref<mg::Slider> SliderSound;
    mg::Ref<mg::GameObject> no_vedio_availbe;

    // Roster scene data, index = character index.
    std::vector<mg::Ref<mg::GameObject>> Mouse;        // the showcase models; only the selected one is shown
    std::vector<mg::Ref<mg::GameObject>> NextMoveCam;  // camera stations: the camera glides to the selected one
    mg::Ref<mg::GameObject> maincam;         // the menu camera
    mg::Ref<mg::GameObject> left_Btn;        // hidden at the first character
    mg::Ref<mg::GameObject> right_Btn;       // hidden at the last character
    mg::Ref<mg::GameObject> lock_img;        // shown while the selected character is locked
    mg::Ref<mg::GameObject> price;           // likewise (the buy button sits inside it)
    mg::Ref<mg::Button> nextBtn;             // confirm; interactable only for a usable character
    mg::Ref<mg::GameObject> not_enough_cash;  // shown for a while when a purchase finds too few coins
    mg::Ref<mg::GameObject> cashVideo;        // the +50 video, offered while the selected mouse costs more than the balance
    std::vector<std::string> names;           // each character's name, shown in `nameText`
    mg::Ref<mg::Text> nameText;
    mg::Ref<mg::GameObject> rosterPanel;      // the panel of the character choice (one of `menu_items`)
    // The question a tap on Buy asks before any coins go ("Buy Hazel for 300 coins?", Buy / Cancel), over a dim
    // that keeps the roster behind it from taking taps, and the notice that says the mouse is bought.
    mg::Ref<mg::GameObject> buyConfirm;
    mg::Ref<mg::Text> buyQuestion;
    mg::Ref<mg::GameObject> boughtNotice;
    mg::Ref<mg::Text> boughtText;

    // Cross-scene state, kept for the life of the application.
    static inline int number = 0;       // the panel to show
    static inline int lvlToLoad = 0;    // the level last chosen
    static inline int value_count = 0;  // the selected character, 0 at every menu start but the ending's
    static inline bool RewardShow = false;

    // Panels with a role of their own.
    static constexpr int kPanelMain = 0;
    static constexpr int kPanelLevels = 2;
    static constexpr int kPanelLoading = 4;
    static constexpr int kPanelAd = 5;
    static constexpr int kPanelEnding = 7;  // the end of the game, opened by the last level's clear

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
    void onclick_buy();    // buys the selected mouse at once (the confirmation's Buy; the console's shortcut)
    void ask_buy();        // the roster's Buy: with enough coins asks first, with too few says so
    void confirm_buy();    // the question's Buy
    void cancel_buy();     // the question's Cancel
    void not_E_cash();
    void bought_off();     // the timed call that hides the bought notice
    // Character 0 is free; any other is usable once bought.
    static bool IsUsable(int character);

    void Start() override;
    void Update() override;

private:
    void Click();
    void ShowPanel(int value);
    void RefreshRatings();
    void RefreshOpenLevels();
    void RefreshPanels();
    void RefreshRoster();

    std::string Name(int character) const;

    int owned_ = 0;
    int asked_ = -1;  // the mouse the open question is about  // the last usable mouse selected: the one the player plays, shown again once the roster is left
};

}  // namespace game
