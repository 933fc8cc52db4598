#include "menu/MenuGui.h"

#include <algorithm>

#include "ads/AdController.h"
#include "core/progress_keys.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/ui/ui.h"

namespace game {

using mg::Prefs;

namespace {
constexpr float kLaunchDelay = 3.0f;
constexpr float kNoticeTime = 2.0f;
constexpr int kMaxWatch = 3;

void SetActive(mg::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void MenuGui::Describe(mg::TypeBuilder<MenuGui>& t) {
    t.field("menu_items", &MenuGui::menu_items)
        .field("NextLvlBtn", &MenuGui::NextLvlBtn)
        .field("interactable_btn", &MenuGui::interactable_btn)
        .field("starShow", &MenuGui::starShow)
        .field("star1", &MenuGui::star1)
        .field("star2", &MenuGui::star2)
        .field("star3", &MenuGui::star3)
        .field("Score1", &MenuGui::Score1)
        .field("Score2", &MenuGui::Score2)
        .field("sound", &MenuGui::sound)
        .field("music", &MenuGui::music)
        .field("background", &MenuGui::background)
        .field("SliderMusic", &MenuGui::SliderMusic)
        .field("SliderSound", &MenuGui::SliderSound)
        .field("no_vedio_availbe", &MenuGui::no_vedio_availbe)
        .static_field("number", &MenuGui::number)
        .static_field("lvlToLoad", &MenuGui::lvlToLoad)
        .static_field("value_count", &MenuGui::value_count)
        .static_field("RewardShow", &MenuGui::RewardShow)
        .op("Menu_functionality", &MenuGui::Menu_functionality)
        .op("Levels", &MenuGui::Levels)
        .op("Load_level", &MenuGui::Load_level)
        .op("Call_level", &MenuGui::Call_level)
        .op("Exit", &MenuGui::Exit)
        .op("RewardVideo", &MenuGui::RewardVideo)
        .op("OnCLiclvedio_button", &MenuGui::OnCLiclvedio_button);
}

void MenuGui::Click() {
    if (music) music->PlayOneShot(sound, 1.0f);
}

// ---------------------------------------------------------------- menu start and the per-frame refresh

void MenuGui::Start() {
    value_count = 0;
    RewardShow = false;
    Prefs::SetInt(keys::Ads, 0);
    for (auto* s : starShow) SetActive(s, false);
}

void MenuGui::Update() {
    if (RewardShow) {
        SetActive(no_vedio_availbe, true);
        Invoke("OnCLiclvedio_button", kNoticeTime);
    }
    RefreshRatings();
    if (music && SliderMusic) music->SetVolume(SliderMusic->value());
    if (background && SliderSound) background->SetVolume(SliderSound->value());
    RefreshOpenLevels();
    const std::string coins = std::to_string(Prefs::GetInt(keys::Score));
    if (Score1) Score1->text = coins;
    if (Score2) Score2->text = coins;
    RefreshPanels();
}

void MenuGui::RefreshRatings() {
    // Two stars are tested first, then three, then one: a level with several flags shows the first match.
    // Nothing here hides a rating display.
    struct Band {
        std::string_view key;
        std::vector<mg::GameObject*>* displays;
    };
    const Band bands[] = {{keys::TwoStar, &star2}, {keys::ThreeStar, &star3}, {keys::OneStar, &star1}};
    for (std::size_t i = 0; i < star2.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        for (const Band& b : bands) {
            if (Prefs::GetInt(ComposedKey(b.key, n)) == 1) {
                if (i < b.displays->size()) SetActive((*b.displays)[i], true);
                break;
            }
        }
    }
}

void MenuGui::RefreshOpenLevels() {
    // Nothing here closes a level button again.
    const int lock = Prefs::GetInt(keys::Lock);
    for (std::size_t i = 0; i < interactable_btn.size(); ++i) {
        if (lock >= static_cast<int>(i) + 1) {
            if (interactable_btn[i]) interactable_btn[i]->interactable = true;
            if (i < starShow.size()) SetActive(starShow[i], true);
        }
    }
}

void MenuGui::RefreshPanels() {
    for (std::size_t i = 0; i < menu_items.size(); ++i) SetActive(menu_items[i], static_cast<int>(i) == number);
}

// ---------------------------------------------------------------- button operations

void MenuGui::Menu_functionality(int value) {
    Click();
    number = value;
    if (number == kPanelLevels) SetActive(NextLvlBtn, false);
    if (number == kPanelAd)
        if (auto* ads = AdController::Instance()) ads->ShowInterstitialAd();
}

void MenuGui::Levels(int Lvl_Num) {
    Click();
    lvlToLoad = Lvl_Num;
    SetActive(NextLvlBtn, true);
    Prefs::SetInt(keys::Level, lvlToLoad);
}

void MenuGui::Load_level() {
    if (Prefs::GetInt(keys::Level) == 0) Prefs::SetInt(keys::Level, build::FirstLevel);
    Menu_functionality(kPanelLoading);
    Invoke("Call_level", kLaunchDelay);
    Prefs::SetInt(keys::Ads, 1);
    if (auto* ads = AdController::Instance()) ads->ShowInterstitialAd();
}

void MenuGui::Call_level() { mg::Engine::Current().LoadScene(Prefs::GetInt(keys::Level)); }

void MenuGui::Exit() {
    Click();
    mg::Engine::Current().device.Quit();
}

void MenuGui::RewardVideo() {
    if (Prefs::GetInt(keys::Watch) <= kMaxWatch) {
        if (auto* ads = AdController::Instance()) ads->ShowRewardedAd();
        return;
    }
    SetActive(no_vedio_availbe, true);
    Invoke("OnCLiclvedio_button", kNoticeTime);
}

void MenuGui::OnCLiclvedio_button() {
    SetActive(no_vedio_availbe, false);
    RewardShow = false;
}

}  // namespace game
