// The main menu: one panel at a time, level selection and launch, open levels and their stars, the coin balance,
// the two volume sliders, quitting and the rewarded video. Everything is redrawn every frame from the progress
// store and the cross-scene fields below.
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
    mg::GameObject* NextLvlBtn = nullptr;      // leads from the level selection to the launch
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

    void Menu_functionality(int value);
    void Levels(int Lvl_Num);
    void Load_level();
    void Call_level();
    void Exit();
    void RewardVideo();
    void OnCLiclvedio_button();

    void Start() override;
    void Update() override;

private:
    void Click();
    void RefreshRatings();
    void RefreshOpenLevels();
    void RefreshPanels();
};

}  // namespace game
