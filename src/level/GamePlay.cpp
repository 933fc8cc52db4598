#include "level/GamePlay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ads/AdController.h"
#include "core/SoundCues.h"
#include "core/progress_keys.h"
#include "core/tags.h"
#include "level/FailReason.h"
#include "menu/MenuGui.h"
#include "platform/audio/audio.h"
#include "platform/controls/controls.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui.h"

namespace game {

using mg::Prefs;

namespace {
constexpr float kEnemyClearDelay = 5.0f;
constexpr float kTimeoutFailDelay = 2.0f;
constexpr float kNoticeTime = 2.0f;
constexpr float kRefillAmount = 0.2f;
constexpr int kMaxWatch = 3;

// At least two digits, as the level's displays show numbers: 7 -> "07", 123 -> "123".
std::string TwoDigits(int n) {
    char buf[16];
    // The magnitude as unsigned: -2147483648 has no int of its own size.
    const unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    std::snprintf(buf, sizeof buf, n < 0 ? "-%02u" : "%02u", magnitude);
    return buf;
}

// The exact comparison works because the image caps its fill at 1: a refill that passes 1 lands on
// it. A missing meter counts as not full.
bool Full(const mg::Image* meter) { return meter && meter->fillAmount() == 1.0f; }
}  // namespace

void GamePlay::Describe(mg::TypeBuilder<GamePlay>& t) {
    t.field("stars", &GamePlay::stars)
        .field("Pause", &GamePlay::Pause)
        .field("Clear", &GamePlay::Clear)
        .field("Fail", &GamePlay::Fail)
        .field("PlayScreen", &GamePlay::PlayScreen)
        .field("SetingScreen", &GamePlay::SetingScreen)
        .field("Map", &GamePlay::Map)
        .field("Touch", &GamePlay::Touch)
        .field("MouseBody", &GamePlay::MouseBody)
        .field("MouseSkins", &GamePlay::MouseSkins)
        .field("Energy", &GamePlay::Energy)
        .field("TimerBar", &GamePlay::TimerBar)
        .field("Kills", &GamePlay::Kills)
        .field("Score", &GamePlay::Score)
        .field("Timer", &GamePlay::Timer)
        .field("StartTime", &GamePlay::StartTime)
        .field("TimeStart", &GamePlay::TimeStart)
        .field("minutes", &GamePlay::minutes)
        .field("seconds", &GamePlay::seconds)
        .field("enemycount", &GamePlay::enemycount)
        .field("GameMusic", &GamePlay::GameMusic)
        .field("GameSound", &GamePlay::GameSound)
        .field("SliderMusic", &GamePlay::SliderMusic)
        .field("SliderSound", &GamePlay::SliderSound)
        .field("Shop", &GamePlay::Shop)
        .field("Life", &GamePlay::Life)
        .field("Shop_Life", &GamePlay::Shop_Life)
        .field("Shield", &GamePlay::Shield)
        .field("Shop_Sheild", &GamePlay::Shop_Sheild)
        .field("HealthFull", &GamePlay::HealthFull)
        .field("ShieldFull", &GamePlay::ShieldFull)
        .field("EnergyFull", &GamePlay::EnergyFull)
        .field("notenoughcoin", &GamePlay::notenoughcoin)
        .field("Diss", &GamePlay::Diss)
        .field("novideoavailable", &GamePlay::novideoavailable)
        .field("BuySound", &GamePlay::BuySound)
        .static_field("my_Scene", &GamePlay::my_Scene)
        .static_field("flagTimer", &GamePlay::flagTimer)
        .static_field("KillsCount", &GamePlay::KillsCount)
        .static_field("CallClear", &GamePlay::CallClear)
        .static_field("CallFail", &GamePlay::CallFail)
        .static_field("RewardShow_gm", &GamePlay::RewardShow_gm)
        .static_field("Outcome", &GamePlay::Outcome)
        .static_field("CoinsFound", &GamePlay::CoinsFound)
        .op("ClearCall", &GamePlay::ClearCall)
        .op("FailCall", &GamePlay::FailCall)
        .op("Paused", &GamePlay::Paused)
        .op("OpanHealthBox", &GamePlay::OpanHealthBox)
        .op("RewardVideo", &GamePlay::RewardVideo)
        .op("TextureOff", &GamePlay::TextureOff)
        .op("notenoughcoinoff", &GamePlay::notenoughcoinoff)
        .op("OnCLiclvedio_button", &GamePlay::OnCLiclvedio_button)
        .op("PanelInterstitial", &GamePlay::PanelInterstitial);
}

bool GamePlay::DecideClear() {
    if (Outcome == kOpen) Outcome = kCleared;
    return Outcome == kCleared;
}

bool GamePlay::DecideFail() {
    if (Outcome == kOpen) Outcome = kFailed;
    return Outcome == kFailed;
}

void GamePlay::AskInterstitial() {
    if (auto* ads = AdController::Instance()) ads->ShowInterstitialAd();
}

void GamePlay::PanelInterstitial() {
    if (!panelAdDue_) return;
    panelAdDue_ = false;
    AskInterstitial();
}

void GamePlay::OnDestroy() {
    // The level goes (restart, menu, next level) before the clear's or fail's ad came: it comes now, as the
    // player leaves the panel, rather than not at all. Not when the game itself is ending.
    auto* e = mg::Engine::CurrentOrNull();
    if (!e || e->device.quitRequested()) return;
    PanelInterstitial();
}

// The play controls: the on-screen joystick (visible and activated) and the attack button (visible).
void GamePlay::SetPlayControls(bool on) {
    auto& e = mg::Engine::Current();
    if (auto* stick = e.FindObjectOfType<mg::Joystick>()) {
        stick->visible = on;
        stick->activated = on;
    }
    if (auto* attack = e.FindObjectOfType<mg::AttackButton>()) attack->visible = on;
}

// ---------------------------------------------------------------- level start and the frame

void GamePlay::Start() {
    RewardShow_gm = false;
    enemycount = 0;
    KillsCount = 0;
    StartTime = Timer;
    mg::Time::SetTimeScale(1);
    CallClear = 1;
    CallFail = 1;
    Outcome = kOpen;
    CoinsFound = 0;
    PanelOver = false;
    TimeStart = Timer;
    flagTimer = 1;
    for (mg::GameObject* panel : {Pause, Clear, Fail, Shop, HealthFull, ShieldFull, EnergyFull, notenoughcoin, novideoavailable,
                        SetingScreen, Diss})
        mg::SetActive(panel, false);
    mg::SetActive(Touch, true);
    my_Scene = mg::Engine::Current().activeBuildIndex();
    if (auto* ads = AdController::Instance()) ads->ShowBanner();
}

void GamePlay::Update() {
    auto& e = mg::Engine::Current();
    if (Kills) Kills->text = TwoDigits(KillsCount);
    if (GameMusic && SliderMusic) GameMusic->SetVolume(SliderMusic->value());
    if (GameSound && SliderSound) GameSound->SetVolume(SliderSound->value());
    if (RewardShow_gm) {
        mg::SetActive(novideoavailable, true);
        Invoke("OnCLiclvedio_button", kNoticeTime);
    }
    if (build::IsEnemyKillLevel(e.activeBuildIndex())) {
        const auto& enemies = e.FindGameObjectsWithTag(kEnemyTag);
        Enemy.assign(enemies.begin(), enemies.end());
        enemycount = static_cast<int>(Enemy.size());
        // One call per empty frame; only the first that finds the reward still armed pays.
        if (enemycount == 0 && DecideClear()) Invoke("ClearCall", kEnemyClearDelay);
    }
    if (MouseBody) {
        if (auto* body = MouseBody->GetComponent<mg::MeshRenderer>()) {
            for (std::size_t i = 0; i < MouseSkins.size(); ++i)
                if (static_cast<int>(i) == MenuGui::value_count) body->material = MouseSkins[i];
        }
    }
    if (flagTimer == 1) Countdown();
    const int balance = Prefs::GetInt(keys::Score);
    // A video watched from the not-enough-coins notice has paid: the notice has done its work.
    if (notenoughcoin && notenoughcoin->activeSelf() && balance > noticeBalance_) notenoughcoinoff();
    const std::string coins = TwoDigits(balance);
    for (mg::Text* text : Score)
        if (text) text->text = coins;
    PanelOver = false;
    for (mg::GameObject* panel : {Pause, Clear, Fail, Shop})
        if (panel && panel->activeInHierarchy()) PanelOver = true;
}

void GamePlay::Countdown() {
    // The clock stops the moment the visit is decided: the stars count the time the player had left when they won,
    // not what remains after the banner and the delay before the clear panel, and a mouse already caught is not
    // also failed by the clock.
    if (Outcome != kOpen) return;
    Timer -= mg::Time::deltaTime();
    if (Energy && TimeStart != 0) Energy->SetFillAmount(Timer / TimeStart);
    // Truncation toward zero, from a time clamped to what an int holds (a level may give any Timer).
    const int t = static_cast<int>(std::clamp(Timer, -2.0e9f, 2.0e9f));
    minutes = t / 60;
    seconds = t % 60;
    if (TimerBar) TimerBar->text = TwoDigits(minutes) + ":" + TwoDigits(seconds);
    if (Timer <= 0) {
        Timer = 0;
        // Repeats every frame while the countdown stays armed; only the first fail asks for an interstitial. A
        // visit already cleared (its panel still to come) is not failed by the clock.
        if (DecideFail()) {
            FailReason::Note(FailReason::Why::TimeOut);
            Invoke("FailCall", kTimeoutFailDelay);
        }
    }
}

// ---------------------------------------------------------------- the endings

void GamePlay::ClearCall() {
    // A failed visit is not cleared: no panel, no reward. A call on an open visit decides it.
    if (!DecideClear()) return;
    flagTimer = 0;
    mg::SetActive(Clear, true);
    mg::SetActive(PlayScreen, false);
    mg::SetActive(Map, false);
    SetPlayControls(false);
    mg::SetActive(Shop, false);
    if (CallClear != 1) return;

    const int n = mg::Engine::Current().activeBuildIndex();
    // The unlock mark only rises: replaying an early level keeps the later ones open.
    if (n > Prefs::GetInt(keys::Lock)) Prefs::SetInt(keys::Lock, n);
    coins::AddTo(keys::Score, coins::ClearReward);
    // The rating reads the time left now, after whatever delay led here.
    const float r = Timer;
    const float s = StartTime;
    int shown;
    std::string_view key;
    if (r >= s * 0.5f) {
        shown = 3;
        key = keys::ThreeStar;
    } else if (r > s / 3.0f) {
        shown = 2;
        key = keys::TwoStar;
    } else {
        shown = 1;
        key = keys::OneStar;
    }
    for (std::size_t i = 0; i < stars.size(); ++i) mg::SetActive(stars[i], static_cast<int>(i) < shown);
    Prefs::SetInt(ComposedKey(key, n), 1);
    CallClear = 0;
    SoundCues::Cue("clear fanfare");
    panelAdDue_ = true;
    Invoke("PanelInterstitial", kPanelBeforeAd);
}

void GamePlay::FailCall() {
    // A cleared visit shows no fail panel over its clear.
    if (!DecideFail()) return;
    mg::SetActive(PlayScreen, false);
    mg::SetActive(Map, false);
    SetPlayControls(false);
    mg::SetActive(Shop, false);
    mg::SetActive(Fail, true);
    flagTimer = 0;
    if (CallFail == 1) {
        CallFail = 0;
        SoundCues::Cue("fail");
        panelAdDue_ = true;
        Invoke("PanelInterstitial", kPanelBeforeAd);
    }
}

// ---------------------------------------------------------------- the pause menu

void GamePlay::Paused(int Value) {
    auto& e = mg::Engine::Current();
    switch (Value) {
        case 0:  // pause
            mg::Time::SetTimeScale(0);
            mg::SetActive(Pause, true);
            mg::SetActive(Map, false);
            mg::SetActive(PlayScreen, false);
            SetPlayControls(false);
            flagTimer = 0;
            AskInterstitial();
            break;
        case 1:  // resume
            mg::Time::SetTimeScale(1);
            mg::SetActive(Pause, false);
            mg::SetActive(Fail, false);
            mg::SetActive(SetingScreen, false);
            mg::SetActive(Map, true);
            mg::SetActive(PlayScreen, true);
            SetPlayControls(true);
            flagTimer = 1;
            break;
        case 2:  // restart: the level start that follows sets the time scale
            e.LoadScene(my_Scene);
            break;
        case 3:  // menu
            mg::Time::SetTimeScale(1);
            e.LoadSceneAsync(build::MenuName);
            // This value is static, so the choice of panel outlives this scene and is there for
            // the menu once it has loaded.
            MenuGui::number = MenuGui::kPanelMain;
            break;
        case 4:  // level selection
            mg::Time::SetTimeScale(1);
            MenuGui::number = MenuGui::kPanelLevels;
            e.LoadSceneAsync(build::MenuName);
            break;
        case 5:  // settings
            mg::SetActive(SetingScreen, true);
            mg::SetActive(Pause, false);
            mg::SetActive(PlayScreen, false);
            SetPlayControls(false);
            flagTimer = 0;
            break;
        // PlayScreen stays hidden, and the time scale stays as the pause left it, since neither
        // settings case touches it.
        case 6:  // back from settings; the time runs again only after a resume
            mg::SetActive(SetingScreen, false);
            mg::SetActive(Pause, true);
            SetPlayControls(false);
            flagTimer = 1;
            break;
        default: break;
    }
}

// ---------------------------------------------------------------- the shop

void GamePlay::OpanHealthBox(int Value) {
    switch (Value) {
        case 0:  // open: the countdown stops, everything else keeps running
            mg::SetActive(notenoughcoin, false);
            mg::SetActive(PlayScreen, false);
            mg::SetActive(Map, false);
            SetPlayControls(false);
            mg::SetActive(Shop, true);
            flagTimer = 0;
            break;
        case 1:  // close
            mg::SetActive(notenoughcoin, false);
            mg::SetActive(PlayScreen, true);
            mg::SetActive(Map, true);
            SetPlayControls(true);
            mg::SetActive(Shop, false);
            flagTimer = 1;
            break;
        case 2: Refill(Life, Shop_Life, HealthFull); break;
        case 3: Refill(Shield, Shop_Sheild, ShieldFull); break;
        case 6: mg::SetActive(Diss, true); break;
        case 7: mg::SetActive(Diss, false); break;
        default: break;  // 4 and 5 sell nothing
    }
}

void GamePlay::Refill(mg::Image* meter, mg::Image* shopCopy, mg::GameObject* fullNotice) {
    if (!meter || !shopCopy) return;
    // A dead player, or a visit already won or lost, buys nothing.
    if (Outcome != kOpen || (Life && Life->fillAmount() < kDeathLife)) return;
    // A meter and its shop copy that disagree about being full: the press does nothing.
    if (Full(meter) != Full(shopCopy)) return;
    if (Full(meter)) {
        if (GameMusic) GameMusic->PlayOneShot(BuySound, 1.0f);
        SoundCues::Cue("notice");
        mg::SetActive(fullNotice, true);
        Invoke("TextureOff", kNoticeTime);
        return;
    }
    const int balance = Prefs::GetInt(keys::Score);
    if (balance < coins::RefillPrice) {
        // The notice offers the +50 video and stays until it is put away or a video has paid.
        SoundCues::Cue("not enough coins");
        mg::SetActive(notenoughcoin, true);
        noticeBalance_ = balance;
        return;
    }
    if (GameMusic) GameMusic->PlayOneShot(BuySound, 1.0f);
    Prefs::SetInt(keys::Score, balance - coins::RefillPrice);
    meter->SetFillAmount(meter->fillAmount() + kRefillAmount);
    shopCopy->SetFillAmount(shopCopy->fillAmount() + kRefillAmount);
}

// ---------------------------------------------------------------- bites

void GamePlay::TakeBite(float amount) {
    if (amount <= 0) return;
    if (Shield && Shop_Sheild) {
        const float absorbed = std::min(amount, Shield->fillAmount());
        Shield->SetFillAmount(Shield->fillAmount() - absorbed);
        Shop_Sheild->SetFillAmount(Shop_Sheild->fillAmount() - absorbed);
        amount -= absorbed;
    }
    if (amount <= 0) return;
    if (Life) Life->SetFillAmount(Life->fillAmount() - amount);
    if (Shop_Life) Shop_Life->SetFillAmount(Shop_Life->fillAmount() - amount);
}

// The timed call carries no word of which notice was opened, so it closes all three.
void GamePlay::TextureOff() {
    mg::SetActive(HealthFull, false);
    mg::SetActive(ShieldFull, false);
    mg::SetActive(EnergyFull, false);
}

void GamePlay::notenoughcoinoff() { mg::SetActive(notenoughcoin, false); }

void GamePlay::RewardVideo() {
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
    mg::SetActive(novideoavailable, true);
    Invoke("OnCLiclvedio_button", kNoticeTime);
}

void GamePlay::OnCLiclvedio_button() {
    mg::SetActive(novideoavailable, false);
    // Without lowering the flag, Update would open the notice again on the next frame.
    RewardShow_gm = false;
}

}  // namespace game
