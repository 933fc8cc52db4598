// The native ad panel: ordinary UI elements that show a native ad of the primary network (headline,
// call-to-action, advertiser, icon, main image and ad-choices logo) and are registered with it as its views.
// On its first frame it takes the test flag and the per-platform native ad unit id from the ad controller and
// requests one ad; a failed load shows "Native ad failed to load: " and the message in the headline.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/ads.h"
#include "platform/behaviour.h"

namespace mg {
class RawImage;
class Text;
}  // namespace mg

namespace game {

class NativeAdCaller : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<NativeAdCaller>& t);

    std::shared_ptr<mg::ads::NativeAd> adNative;  // the last ad delivered; none before
    mg::Ref<mg::RawImage> adIcon;
    mg::Ref<mg::RawImage> BodyImage;
    mg::Ref<mg::RawImage> adChoices;
    mg::Ref<mg::Text> adHeadline;  // also shows the failure text
    mg::Ref<mg::Text> adCallToAction;
    mg::Ref<mg::Text> adAdvertiser;
    std::string NativeID = mg::ads::TestIds::AndroidNative;

    // The most recently created panel, by handle: none once it is gone.
    static inline mg::Ref<NativeAdCaller> Instance;

    void Requestnative();
    void NativeADCaller();  // for buttons, e.g. a refresh
    static mg::ads::AdRequest AdRequestBuild();
    void HandleOnUnifiedNativeAdLoaded(mg::ads::AdLoader* sender, const mg::ads::NativeAdEventArgs& args);
    void HandleNativeAdFailedToLoad(mg::ads::AdLoader* sender, const mg::ads::AdFailedToLoadEventArgs& args);
    void DisplayAd(const std::shared_ptr<mg::ads::NativeAd>& ad);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
