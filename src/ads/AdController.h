// The one component through which the game asks for advertisements. The menu and the level controller reach it
// through Instance() and use no result; without a controller in the loaded scenes the requests do nothing.
#pragma once

#include "platform/behaviour.h"

namespace game {

class AdController : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<AdController>& t);

    bool Test = true;

    // The registered controller: the first one found in the loaded scenes, kept across scene loads; or none.
    static AdController* Instance();

    void ShowBanner();
    void ShowInterstitialAd();
    void ShowRewardedAd();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline AdController* _instance = nullptr;
};

}  // namespace game
