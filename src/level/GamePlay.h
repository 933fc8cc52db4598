// The level controller, one in every level scene: the countdown, the kill and coin displays, the player's skin,
// the enemy-kill win check, the two endings (ClearCall and FailCall), the pause menu and the in-level shop with
// its health and shield meters.
#pragma once

#include <vector>

#include "platform/behaviour.h"

namespace mg {
class Image;
class Text;
class Slider;
class AudioSource;
struct AudioClip;
struct Material;
}  // namespace mg

namespace game {

class GamePlay : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<GamePlay>& t);

    // Panels and overlay.
    std::vector<mg::Ref<mg::GameObject>> stars;  // the clear panel's three stars
    mg::Ref<mg::GameObject> Pause;
    mg::Ref<mg::GameObject> Clear;
    mg::Ref<mg::GameObject> Fail;
    mg::Ref<mg::GameObject> PlayScreen;
    mg::Ref<mg::GameObject> SetingScreen;
    mg::Ref<mg::GameObject> Map;
    mg::Ref<mg::GameObject> Touch;
    mg::Ref<mg::GameObject> MouseBody;
    std::vector<mg::Material*> MouseSkins;
    mg::Ref<mg::Image> Energy;  // time meter
    mg::Ref<mg::Text> TimerBar;
    mg::Ref<mg::Text> Kills;
    std::vector<mg::Ref<mg::Text>> Score;
    float Timer = 120;  // remaining time; the scene value is the level's time limit
    float StartTime = 0;
    mg::Ref<mg::AudioSource> GameMusic;
    mg::Ref<mg::AudioSource> GameSound;
    mg::Ref<mg::Slider> SliderMusic;
    mg::Ref<mg::Slider> SliderSound;

    // The shop and its meters.
    mg::Ref<mg::GameObject> Shop;
    mg::Ref<mg::Image> Life;
    mg::Ref<mg::Image> Shop_Life;
    mg::Ref<mg::Image> Shield;
    mg::Ref<mg::Image> Shop_Sheild;
    mg::Ref<mg::GameObject> HealthFull;
    mg::Ref<mg::GameObject> ShieldFull;
    mg::Ref<mg::GameObject> EnergyFull;
    mg::Ref<mg::GameObject> notenoughcoin;
    mg::Ref<mg::GameObject> Diss;
    mg::Ref<mg::GameObject> novideoavailable;
    mg::AudioClip* BuySound = nullptr;

    // Cross-scene state.
    static inline int my_Scene = 0;   // build index of the running level
    static inline int flagTimer = 0;  // 1 while the countdown runs
    static inline int KillsCount = 0;
    static inline int CallClear = 0;  // 1 while the clear reward of this visit is still to be granted
    static inline int CallFail = 0;   // 1 while the fail interstitial of this visit is still to be asked for
    static inline bool RewardShow_gm = false;
    static inline int CoinsFound = 0;  // coins picked up from the floor in this visit, for the clear panel

    // The one outcome of this level visit, decided at the frame it happens: a fail at the player's death, a cat's
    // catch or the countdown reaching 0; a clear when the objective is met, the last enemy is gone or the finish
    // is reached. The panel follows after its delay; from the decision on, the other outcome grants and shows
    // nothing. Open again at every level start.
    static constexpr int kOpen = 0, kCleared = 1, kFailed = 2;
    static inline int Outcome = kOpen;
    // Decide this visit cleared (or failed): true when it now is, or already was, decided so; false when the
    // other outcome came first.
    static bool DecideClear();
    // True while a full-screen panel of the level (pause, shop, clear, fail) lies over the play: the creatures'
    // floating health bars hide then, so they do not show through the dim among the panel's own meters.
    static inline bool PanelOver = false;
    static bool DecideFail();
    // The player is dead once the health meter is below this; a dead player buys nothing.
    static constexpr float kDeathLife = 0.0501f;

    // A creature's bite taking `amount` of a meter: the shield takes it first, and what the shield has not got left
    // comes off the health meter. Both meters change with their shop copies.
    void TakeBite(float amount);

    void ClearCall();
    void FailCall();
    void Paused(int Value);
    void OpanHealthBox(int Value);
    void RewardVideo();
    void TextureOff();
    void notenoughcoinoff();
    void OnCLiclvedio_button();
    // The interstitial of a clear or a fail, asked once its panel has shown for kPanelBeforeAd: the player sees why
    // the visit ended before an ad covers it. A player who leaves the panel sooner gets it as the level goes.
    void PanelInterstitial();
    static constexpr float kPanelBeforeAd = 1.5f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetPlayControls(bool on);
    void Countdown();
    void Refill(mg::Image* meter, mg::Image* shopCopy, mg::GameObject* fullNotice);
    void AskInterstitial();

    float TimeStart = 0;
    int minutes = 0;
    int seconds = 0;
    std::vector<mg::Ref<mg::GameObject>> Enemy;
    int enemycount = 0;
    bool panelAdDue_ = false;  // a clear's or a fail's interstitial still to be asked
    int noticeBalance_ = 0;    // the coin balance when the not-enough-coins notice came up
};

}  // namespace game
