/*
 * Connects the fallback network's listener interface to the ad controller on the same object.
 * Start takes the game id and the test flag from that controller, so the controller must already
 * be the registered instance by then. Only a Finished result pays, and the payment itself is left
 * to the controller.
 */
#include "ads/FallbackRewardedAd.h"

#include "ads/AdController.h"
#include "ads/FallbackRewardedVideo.h"
#include "platform/engine.h"
#include "platform/object.h"

namespace game {

namespace ads = mg::ads;

void FallbackRewardedAd::Describe(mg::TypeBuilder<FallbackRewardedAd>& t) {
    t.field("myPlacementId", &FallbackRewardedAd::myPlacementId)
        .op("ShowFallbackRewardAd", &FallbackRewardedAd::ShowFallbackRewardAd);
}

void FallbackRewardedAd::Start() {
    auto* ctl = gameObject()->GetComponent<AdController>();
    // Without the controller on this object nothing is initialised; a copy of the controller on its way out
    // takes this component with it.
    if (!ctl || ctl != AdController::Instance()) return;
    // The current id goes in as the one to keep, so an unlisted platform stays on the iOS test
    // game.
    gameId = FallbackGameId(*ctl, gameId);
    ads::FallbackListenerAds::Initialize(gameId, ctl->Test);
}

void FallbackRewardedAd::ShowFallbackRewardAd() {
    if (ads::FallbackListenerAds::IsReady()) ads::FallbackListenerAds::Show(myPlacementId);
}

void FallbackRewardedAd::OnFallbackReady(const std::string& placement) {
    if (placement == myPlacementId) ads::FallbackListenerAds::Show(myPlacementId);
}

void FallbackRewardedAd::OnFallbackDidError(const std::string&) {}
void FallbackRewardedAd::OnFallbackDidStart(const std::string&) {}

// A skipped video matches neither branch: no reward and no log line.
void FallbackRewardedAd::OnFallbackDidFinish(const std::string&, ads::ShowResult result) {
    if (result == ads::ShowResult::Failed) {
        mg::Engine::Current().device.Log(mg::LogLevel::Warning, "The ad did not finish due to an error.");
    } else if (result == ads::ShowResult::Finished) {
        if (auto* ctl = gameObject()->GetComponent<AdController>()) ctl->GivenRewardVideo();
    }
}

}  // namespace game
