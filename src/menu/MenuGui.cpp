#include "menu/MenuGui.h"

#include <algorithm>

#include "ads/AdController.h"
#include "core/SoundCues.h"
#include "core/level_catalog.h"
#include "core/progress_keys.h"
#include "menu/SpinLogic.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/ui/ui.h"

namespace game {

using mg::Prefs;

namespace {
// Seconds the loading panel stays up before the scene change begins.
constexpr float kLaunchDelay = 3.0f;
constexpr float kNoticeTime = 2.0f;
// Compared with <=, so stored counts 0 to 3 still ask for a video and 4 is the first that shows
// the notice.
constexpr int kMaxWatch = 3;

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
        .field("Mouse", &MenuGui::Mouse)
        .field("NextMoveCam", &MenuGui::NextMoveCam)
        .field("maincam", &MenuGui::maincam)
        .field("left_Btn", &MenuGui::left_Btn)
        .field("right_Btn", &MenuGui::right_Btn)
        .field("lock_img", &MenuGui::lock_img)
        .field("price", &MenuGui::price)
        .field("nextBtn", &MenuGui::nextBtn)
        .field("not_enough_cash", &MenuGui::not_enough_cash)
        .field("cashVideo", &MenuGui::cashVideo)
        .field("names", &MenuGui::names)
        .field("nameText", &MenuGui::nameText)
        .field("rosterPanel", &MenuGui::rosterPanel)
        .field("buyConfirm", &MenuGui::buyConfirm)
        .field("buyQuestion", &MenuGui::buyQuestion)
        .field("boughtNotice", &MenuGui::boughtNotice)
        .field("boughtText", &MenuGui::boughtText)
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
        .op("OnCLiclvedio_button", &MenuGui::OnCLiclvedio_button)
        .op("Right_Button", &MenuGui::Right_Button)
        .op("Left_Button", &MenuGui::Left_Button)
        .op("onclick_buy", &MenuGui::onclick_buy)
        .op("ask_buy", &MenuGui::ask_buy)
        .op("confirm_buy", &MenuGui::confirm_buy)
        .op("cancel_buy", &MenuGui::cancel_buy)
        .op("bought_off", &MenuGui::bought_off)
        .op("not_E_cash", &MenuGui::not_E_cash);
}

void MenuGui::Click() {
    if (music) music->PlayOneShot(sound, 1.0f);
}

// ---------------------------------------------------------------- menu start and the per-frame refresh

void MenuGui::Start() {
    // The ending shows the mouse that made it home: the one the last level was played with.
    if (number != kPanelEnding || !IsUsable(value_count)) value_count = 0;
    owned_ = value_count;
    RewardShow = false;
    Prefs::SetInt(keys::Ads, 0);
    for (mg::GameObject* s : starShow) mg::SetActive(s, false);
}

void MenuGui::Update() {
    // The flag stays up until the timed call lowers it, so in between each frame shows the notice
    // and schedules the call again.
    if (RewardShow) {
        mg::SetActive(no_vedio_availbe, true);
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
    RefreshRoster();
}

void MenuGui::RefreshRatings() {
    // The best rating earned shows: three stars, then two, then one. Nothing here hides a rating display.
    struct Band {
        std::string_view key;
        std::vector<mg::Ref<mg::GameObject>>* displays;
    };
    const Band bands[] = {{keys::ThreeStar, &star3}, {keys::TwoStar, &star2}, {keys::OneStar, &star1}};
    for (std::size_t i = 0; i < star2.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        for (const Band& b : bands) {
            if (Prefs::GetInt(ComposedKey(b.key, n)) == 1) {
                if (i < b.displays->size()) mg::SetActive((*b.displays)[i], true);
                break;
            }
        }
    }
}

void MenuGui::RefreshOpenLevels() {
    // Nothing here closes a level button again.
    const int lock = Prefs::GetInt(keys::Lock);
    for (std::size_t i = 0; i < interactable_btn.size(); ++i) {
        // With a stored value of 3, entries 0, 1 and 2 open and entry 3 stays as the scene has it.
        if (lock >= static_cast<int>(i) + 1) {
            if (interactable_btn[i]) interactable_btn[i]->interactable = true;
            if (i < starShow.size()) mg::SetActive(starShow[i], true);
        }
    }
}

void MenuGui::RefreshPanels() {
    // Exactly one panel matches a valid number; a number outside the list hides them all.
    for (std::size_t i = 0; i < menu_items.size(); ++i) mg::SetActive(menu_items[i], static_cast<int>(i) == number);
}

bool MenuGui::IsUsable(int character) {
    return character == 0 || Prefs::GetInt(ComposedKey(keys::UnlockPlayer, character)) == 1;
}

void MenuGui::RefreshRoster() {
    Prefs::SetInt(keys::TruckValue, value_count);
    if (value_count >= 0 && value_count <= kLastCharacter && IsUsable(value_count)) owned_ = value_count;
    for (std::size_t i = 0; i < Mouse.size(); ++i) mg::SetActive(Mouse[i], static_cast<int>(i) == value_count);

    // The camera covers a fixed share of the remaining way each frame, so it settles on the station and a new
    // selection redirects it from wherever it is. A selection outside the list moves nothing.
    if (maincam && value_count >= 0 && value_count < static_cast<int>(NextMoveCam.size())) {
        if (const mg::GameObject* station = NextMoveCam[static_cast<std::size_t>(value_count)]) {
            const float dt = mg::Time::deltaTime();
            const float move = std::min(dt * kCamMoveRate, 1.0f), turn = std::min(dt * kCamTurnRate, 1.0f);
            maincam->SetPosition(mg::Lerp(maincam->position(), station->position(), move));
            maincam->SetRotation(mg::Slerp(maincam->rotation(), station->rotation(), turn));
        }
    }

    // The arrows keep the selection within the roster.
    mg::SetActive(left_Btn, value_count != 0);
    mg::SetActive(right_Btn, value_count != kLastCharacter);

    if (nameText && value_count >= 0 && value_count < static_cast<int>(names.size()))
        nameText->text = names[static_cast<std::size_t>(value_count)];

    const bool usable = IsUsable(value_count);
    mg::SetActive(lock_img, !usable);
    mg::SetActive(price, !usable);
    mg::SetActive(cashVideo, !usable && Prefs::GetInt(keys::Score) < coins::CharacterPrice);
    if (nextBtn) nextBtn->interactable = usable;
}

// ---------------------------------------------------------------- button operations

void MenuGui::Menu_functionality(int value) {
    Click();
    ShowPanel(value);
    if (number == kPanelLevels) mg::SetActive(NextLvlBtn, false);
    if (number == kPanelAd)
        if (auto* ads = AdController::Instance()) ads->ShowInterstitialAd();
}

void MenuGui::ShowPanel(int value) {
    const auto panel = [this](int n) -> mg::GameObject* {
        return n >= 0 && n < static_cast<int>(menu_items.size()) ? menu_items[static_cast<std::size_t>(n)].get() : nullptr;
    };
    const bool inRoster = rosterPanel && panel(number) == rosterPanel.get();
    const bool toRoster = rosterPanel && panel(value) == rosterPanel.get();
    number = value;
    if (inRoster && !toRoster) {
        mg::SetActive(buyConfirm, false);
        asked_ = -1;
    }
    // Leaving the roster on a mouse not bought puts back the one the player plays: a locked mouse is only looked at.
    if (inRoster && !toRoster && !IsUsable(value_count)) value_count = owned_;
    // The roster opens on the mouse that turned behind the menu: it starts its turn again facing the camera.
    if (toRoster && !inRoster && value_count >= 0 && value_count < static_cast<int>(Mouse.size()))
        if (mg::GameObject* shown = Mouse[static_cast<std::size_t>(value_count)]; shown && shown->activeInHierarchy())
            if (auto* spin = shown->GetComponent<SpinLogic>()) spin->Face();
}

void MenuGui::Levels(int Lvl_Num) {
    Click();
    lvlToLoad = Lvl_Num;
    mg::SetActive(NextLvlBtn, true);
    // The stored copy is the one the launch uses; lvlToLoad starts at 0 in every run, while the
    // stored level survives a restart.
    Prefs::SetInt(keys::Level, lvlToLoad);
}

void MenuGui::Load_level() {
    // A stored 0 counts as no choice made and is replaced by the first level before Call_level
    // reads it.
    if (Prefs::GetInt(keys::Level) == 0) Prefs::SetInt(keys::Level, build::FirstLevel);
    Menu_functionality(kPanelLoading);
    Invoke("Call_level", kLaunchDelay);
    Prefs::SetInt(keys::Ads, 1);
    if (auto* ads = AdController::Instance()) ads->ShowInterstitialAd();
}

void MenuGui::Call_level() {
    auto& e = mg::Engine::Current();
    int level = Prefs::GetInt(keys::Level);
    // A stored index that names no level (an old save, a shorter build, a test scene) launches level 1 rather than
    // leaving the loading panel up for ever; writing 1 back keeps the warning from coming again.
    const auto& catalog = LevelCatalog::Loaded(e.assets);
    const bool known = catalog.levels().empty()
                           ? level >= build::FirstLevel && level < static_cast<int>(e.assets.build().size())
                           : catalog.Find(level) != nullptr;
    if (!known) {
        e.device.Log(mg::LogLevel::Warning, "No level at build index " + std::to_string(level) +
                                                " under \"level\": launching level 1.");
        level = build::FirstLevel;
        Prefs::SetInt(keys::Level, level);
    }
    e.LoadScene(level);
}

void MenuGui::Exit() {
    Click();
    mg::Engine::Current().device.Quit();
}

void MenuGui::RewardVideo() {
    // Past the watch cap, or with no video loaded on either network (no connection, no fill), the tap says so
    // rather than doing nothing; it pays nothing. Without an ad controller there are no ads to ask for.
    auto* ads = AdController::Instance();
    if (Prefs::GetInt(keys::Watch) <= kMaxWatch) {
        if (!ads) return;
        if (ads->RewardedVideoReady()) {
            ads->ShowRewardedAd();
            return;
        }
    }
    SoundCues::Cue("notice");
    mg::SetActive(no_vedio_availbe, true);
    Invoke("OnCLiclvedio_button", kNoticeTime);
}

void MenuGui::Right_Button() {
    Click();
    // No range check here: the limit is the right arrow, which RefreshRoster hides at the last
    // character. The left arrow guards the lower end in the same way.
    ++value_count;
}

void MenuGui::Left_Button() {
    Click();
    --value_count;
}

void MenuGui::onclick_buy() {
    Click();
    // The price is taken even for a character that is already usable.
    const int balance = Prefs::GetInt(keys::Score);
    if (balance < coins::CharacterPrice) {
        SoundCues::Cue("not enough coins");
        mg::SetActive(not_enough_cash, true);
        Invoke("not_E_cash", kNoticeTime);
        return;
    }
    // The character and the coins reach the disk in the same save: never the coins gone without the character.
    Prefs::SetInt(ComposedKey(keys::UnlockPlayer, value_count), 1);
    Prefs::SetInt(keys::Score, balance - coins::CharacterPrice);
    Prefs::Save();
    SoundCues::Cue("purchase");
}

std::string MenuGui::Name(int character) const {
    if (character >= 0 && character < static_cast<int>(names.size())) return names[static_cast<std::size_t>(character)];
    return "this mouse";
}

void MenuGui::ask_buy() {
    // Too few coins: nothing to lose, so no question; the purchase says so as before.
    if (Prefs::GetInt(keys::Score) < coins::CharacterPrice) {
        onclick_buy();
        return;
    }
    Click();
    asked_ = value_count;
    if (buyQuestion)
        buyQuestion->text = "Buy " + Name(asked_) + " for " + std::to_string(coins::CharacterPrice) + " coins?";
    mg::SetActive(buyConfirm, true);
}

void MenuGui::confirm_buy() {
    mg::SetActive(buyConfirm, false);
    // The question is about the mouse it named: had the selection moved since, nothing is bought.
    const int asked = asked_;
    asked_ = -1;
    if (asked != value_count) return;
    const int before = Prefs::GetInt(keys::Score);
    onclick_buy();
    if (Prefs::GetInt(keys::Score) >= before) return;
    if (boughtText) boughtText->text = Name(asked) + " is yours!";
    mg::SetActive(boughtNotice, true);
    CancelInvoke("bought_off");
    Invoke("bought_off", kNoticeTime);
}

void MenuGui::cancel_buy() {
    Click();
    asked_ = -1;
    mg::SetActive(buyConfirm, false);
}

void MenuGui::bought_off() { mg::SetActive(boughtNotice, false); }

void MenuGui::not_E_cash() { mg::SetActive(not_enough_cash, false); }

void MenuGui::OnCLiclvedio_button() {
    mg::SetActive(no_vedio_availbe, false);
    // The flag must fall together with the notice, or the next Update would show it again.
    RewardShow = false;
}

}  // namespace game
