/*
 * Shows the fallback network's video if its placement content can be shown, with an optional
 * readiness check in front.
 */
#include "ads/FallbackVideoAd.h"

#include "platform/ads/ads.h"

namespace game {

void FallbackVideoAd::Describe(mg::TypeBuilder<FallbackVideoAd>& t) {
    t.field("placementId", &FallbackVideoAd::placementId)
        .op("ShowAdWhenReady", &FallbackVideoAd::ShowAdWhenReady)
        .op("ShowAd", &FallbackVideoAd::ShowAd);
}

void FallbackVideoAd::ShowAdWhenReady() {
    auto content = mg::ads::FallbackAds::GetPlacementContent(placementId);
    // A null or other kind of content fails the cast and nothing is shown.
    if (auto* video = dynamic_cast<mg::ads::ShowAdPlacementContent*>(content.get())) video->Show();
}

void FallbackVideoAd::ShowAd() {
    if (mg::ads::FallbackAds::IsReady(placementId)) ShowAdWhenReady();
}

}  // namespace game
