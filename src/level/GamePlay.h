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
    std::vector<mg::GameObject*> stars;  // the clear panel's three stars
    mg::GameObject* Pause = nullptr;
    mg::GameObject* Clear = nullptr;
    mg::GameObject* Fail = nullptr;
    mg::GameObject* PlayScreen = nullptr;
    mg::GameObject* SetingScreen = nullptr;
    mg::GameObject* Map = nullptr;
    mg::GameObject* Touch = nullptr;
    mg::GameObject* MouseBody = nullptr;
    std::vector<mg::Material*> MouseSkins;
    mg::Image* Energy = nullptr;  // time meter
    mg::Text* TimerBar = nullptr;
    mg::Text* Kills = nullptr;
    std::vector<mg::Text*> Score;
    float Timer = 120;  // remaining time; the scene value is the level's time limit
    float StartTime = 0;
    mg::AudioSource* GameMusic = nullptr;
    mg::AudioSource* GameSound = nullptr;
    mg::Slider* SliderMusic = nullptr;
    mg::Slider* SliderSound = nullptr;

    // The shop and its meters.
    mg::GameObject* Shop = nullptr;
    mg::Image* Life = nullptr;
    mg::Image* Shop_Life = nullptr;
    mg::Image* Shield = nullptr;
    mg::Image* Shop_Sheild = nullptr;
    mg::GameObject* HealthFull = nullptr;
    mg::GameObject* ShieldFull = nullptr;
    mg::GameObject* EnergyFull = nullptr;
    mg::GameObject* notenoughcoin = nullptr;
    mg::GameObject* Diss = nullptr;
    mg::GameObject* novideoavailable = nullptr;
    mg::AudioClip* BuySound = nullptr;

    // Cross-scene state.
    static inline int my_Scene = 0;   // build index of the running level
    static inline int flagTimer = 0;  // 1 while the countdown runs
    static inline int KillsCount = 0;
    static inline int CallClear = 0;  // 1 while the clear reward of this visit is still to be granted
    static inline int CallFail = 0;   // 1 while the fail interstitial of this visit is still to be asked for
    static inline bool RewardShow_gm = false;

    // The one outcome of this level visit, decided at the frame it happens: a fail at the player's death, a cat's
    // catch or the countdown reaching 0; a clear when the objective is met, the last enemy is gone or the finish
    // is reached. The panel follows after its delay; from the decision on, the other outcome grants and shows
    // nothing. Open again at every level start.
    static constexpr int kOpen = 0, kCleared = 1, kFailed = 2;
    static inline int Outcome = kOpen;
    // Decide this visit cleared (or failed): true when it now is, or already was, decided so; false when the
    // other outcome came first.
    static bool DecideClear();
    static bool DecideFail();
    // The player is dead once the health meter is below this; a dead player buys nothing.
    static constexpr float kDeathLife = 0.0501f;

    void ClearCall();
    void FailCall();
    void Paused(int Value);
    void OpanHealthBox(int Value);
    void RewardVideo();
    void TextureOff();
    void notenoughcoinoff();
    void OnCLiclvedio_button();

    void Start() override;
    void Update() override;

private:
    void SetPlayControls(bool on);
    void Countdown();
    void Refill(mg::Image* meter, mg::Image* shopCopy, mg::GameObject* fullNotice);
    void AskInterstitial();

    float TimeStart = 0;
    int minutes = 0;
    int seconds = 0;
    std::vector<mg::GameObject*> Enemy;
    int enemycount = 0;
};

}  // namespace game
