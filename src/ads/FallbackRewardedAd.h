// The fallback network's rewarded video through its listener interface: it initialises that interface on its
// first frame (game id from the ad controller on the same object, no support test) and carries the interface's
// four callbacks. It does not register itself as a listener, so the network never calls them on its own: it
// contributes the initialisation and ShowFallbackRewardAd.
#pragma once

#include <string>

#include "platform/ads/ads.h"
#include "platform/behaviour.h"

namespace game {

class FallbackRewardedAd : public mg::Behaviour, public mg::ads::FallbackListener {
public:
    static void Describe(mg::TypeBuilder<FallbackRewardedAd>& t);

    std::string myPlacementId = "rewardedVideo";

    // Shows myPlacementId when the interface's default placement reports ready (for buttons).
    void ShowFallbackRewardAd();

    void OnFallbackReady(const std::string& placement) override;
    void OnFallbackDidError(const std::string& message) override;
    void OnFallbackDidStart(const std::string& placement) override;
    void OnFallbackDidFinish(const std::string& placement, mg::ads::ShowResult result) override;

    void Start() override;


private:
    std::string gameId = mg::ads::TestIds::FallbackIosGame;
};

}  // namespace game
