#include "ads/AdController.h"

#include "platform/engine.h"

namespace game {

void AdController::Describe(mg::TypeBuilder<AdController>& t) {
    t.field("Test", &AdController::Test)
        .op("ShowBanner", &AdController::ShowBanner)
        .op("ShowInterstitialAd", &AdController::ShowInterstitialAd)
        .op("ShowRewardedAd", &AdController::ShowRewardedAd);
}

AdController* AdController::Instance() {
    if (!_instance) {
        auto& e = mg::Engine::Current();
        _instance = e.FindObjectOfType<AdController>();
        if (_instance) e.DontDestroyOnLoad(_instance->gameObject());
    }
    return _instance;
}

void AdController::Awake() {
    // A second controller gives way to the registered one.
    if (_instance && _instance != this) {
        mg::Engine::Current().Destroy(gameObject());
        return;
    }
    _instance = this;
    mg::Engine::Current().DontDestroyOnLoad(gameObject());
}

void AdController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

// The requests reach the ad networks once their clients exist; until then they only mark the placement.
void AdController::ShowBanner() {}
void AdController::ShowInterstitialAd() {}
void AdController::ShowRewardedAd() {}

}  // namespace game
