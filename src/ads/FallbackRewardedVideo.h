// The fallback network's rewarded video through its placement-content interface. It sits on the ad controller's
// object: on its first frame it picks the game id from the controller and initialises the interface (when the
// device is supported); a video it shows that ends finished pays the video reward through the controller.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/ads.h"
#include "platform/behaviour.h"

namespace game {

class AdController;

// The fallback network's game id for the controller's test flag and the runtime platform; `keep` on any other
// platform (desktops are served as Android).
std::string FallbackGameId(const AdController& ads, const std::string& keep);

class FallbackRewardedVideo : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<FallbackRewardedVideo>& t);

    std::string placementId = "rewardedVideo";

    void ShowAd();
    void HandleShowResult(mg::ads::ShowResult result);
    // Shows the rewarded video only when "rewardedVideo" reports ready (for buttons).
    void rewardVideocaller();

    void Start() override;


private:
    std::string gameId = mg::ads::TestIds::FallbackIosGame;
};

}  // namespace game
