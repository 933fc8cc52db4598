/*
 * Plays a rewarded video from the fallback network and turns its result into a reward, an
 * on-screen notice or a log line. Start initialises the network with the id FallbackGameId picks;
 * a show then runs from ShowAd through the network's callback to HandleShowResult, which pays
 * through the AdController on the same object.
 */
#include "ads/FallbackRewardedVideo.h"

#include "ads/AdController.h"
#include "platform/engine.h"
#include "platform/object.h"

namespace game {

namespace ads = mg::ads;

std::string FallbackGameId(const AdController& ctl, const std::string& keep) {
    auto p = mg::Engine::Current().device.platform;
    bool android = p == mg::RuntimePlatform::Android;
    bool iphone = p == mg::RuntimePlatform::IPhone;
    std::string id = keep;
    // The test flag outranks the scene's ids: with Test on, Android gets the test game even if
    // Andriod_FallbackAD_ID is filled. On a platform that is neither, no branch assigns and keep
    // is returned.
    if (ctl.Test) {
        if (android) id = ads::TestIds::FallbackAndroidGame;
        if (iphone) id = ads::TestIds::FallbackIosGame;
    } else if (android) {
        id = ctl.Andriod_FallbackAD_ID;
    } else if (iphone) {
        id = ctl.IOS_FallbackAD_ID;
    }
    return id;
}

void FallbackRewardedVideo::Describe(mg::TypeBuilder<FallbackRewardedVideo>& t) {
    t.field("placementId", &FallbackRewardedVideo::placementId)
        .op("ShowAd", &FallbackRewardedVideo::ShowAd)
        .op("rewardVideocaller", &FallbackRewardedVideo::rewardVideocaller);
}

void FallbackRewardedVideo::Start() {
    auto* ctl = gameObject()->GetComponent<AdController>();
    // Without the controller on this object nothing is initialised; a copy of the controller on its way out
    // takes this component with it.
    if (!ctl || ctl != AdController::Instance()) return;
    gameId = FallbackGameId(*ctl, gameId);
    if (ads::FallbackAds::IsSupported()) ads::FallbackAds::Initialize(gameId, ctl->Test);
}

void FallbackRewardedVideo::ShowAd() {
    auto content = ads::FallbackAds::GetPlacementContent(placementId);
    auto* video = dynamic_cast<ads::ShowAdPlacementContent*>(content.get());
    // Missing content and content of another kind both make the cast null; either way nothing is
    // shown and no result follows.
    if (!video) return;
    // The component may be gone by the time the video ends; its object then takes the reward with it.
    video->Show([self = mg::Ref<FallbackRewardedVideo>(this)](ads::ShowResult r) {
        if (auto* v = self.get()) v->HandleShowResult(r);
    });
}

void FallbackRewardedVideo::HandleShowResult(ads::ShowResult result) {
    auto& device = mg::Engine::Current().device;
    switch (result) {
        case ads::ShowResult::Failed: device.Log(mg::LogLevel::Error, "Video failed to show"); break;
        case ads::ShowResult::Skipped:
            device.Log(mg::LogLevel::Warning, "The player skipped the video - DO NOT REWARD!");
            AdController::ShowSkippedNotice();
            break;
        case ads::ShowResult::Finished:
            // Only a finished video pays, and without a controller on this object no coins are
            // given.
            if (auto* ctl = gameObject()->GetComponent<AdController>()) ctl->GivenRewardVideo();
            break;
    }
}

void FallbackRewardedVideo::rewardVideocaller() {
    if (ads::FallbackAds::IsReady("rewardedVideo")) ShowAd();
}

}  // namespace game
