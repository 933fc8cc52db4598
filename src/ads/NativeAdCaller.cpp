#include "ads/NativeAdCaller.h"

#include "ads/AdController.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/ui/ui.h"

namespace game {

namespace ads = mg::ads;

void NativeAdCaller::Describe(mg::TypeBuilder<NativeAdCaller>& t) {
    t.field("adIcon", &NativeAdCaller::adIcon)
        .field("BodyImage", &NativeAdCaller::BodyImage)
        .field("adChoices", &NativeAdCaller::adChoices)
        .field("adHeadline", &NativeAdCaller::adHeadline)
        .field("adCallToAction", &NativeAdCaller::adCallToAction)
        .field("adAdvertiser", &NativeAdCaller::adAdvertiser)
        .field("NativeID", &NativeAdCaller::NativeID)
        .op("Requestnative", &NativeAdCaller::Requestnative)
        .op("NativeADCaller", &NativeAdCaller::NativeADCaller);
}

void NativeAdCaller::Awake() { Instance = this; }

void NativeAdCaller::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void NativeAdCaller::Start() {
    auto* ctl = AdController::Instance();
    if (!ctl) return;  // no controller, no ad
    auto p = mg::Engine::Current().device.platform;
    bool android = p == mg::RuntimePlatform::Android;
    bool iphone = p == mg::RuntimePlatform::IPhone;
    if (ctl->Test) {
        if (android) NativeID = ads::TestIds::AndroidNative;
        if (iphone) NativeID = ads::TestIds::IosNative;
    } else if (android) {
        NativeID = ctl->Andriod_NativeAD_ID;
    } else if (iphone) {
        NativeID = ctl->IOS_NativeAD_ID;
    }
    // The panel may start before the controller: the network must know the app's units before the first request.
    ctl->RegisterAppUnits();
    Requestnative();
}

void NativeAdCaller::NativeADCaller() { Requestnative(); }

ads::AdRequest NativeAdCaller::AdRequestBuild() { return ads::AdRequest{}; }

void NativeAdCaller::Requestnative() {
    // A new loader each time; one still waiting for its answer is left to deliver it.
    auto loader = std::make_shared<ads::AdLoader>(NativeID, std::vector{ads::NativeAdType::Unified});
    // The answer may come after this panel is gone: it holds the panel's handle, which then reads as none.
    mg::Ref<NativeAdCaller> self(this);
    loader->OnNativeAdLoaded = [self](ads::AdLoader* sender, const ads::NativeAdEventArgs& args) {
        if (auto* panel = self.get()) panel->HandleOnUnifiedNativeAdLoaded(sender, args);
    };
    loader->OnAdFailedToLoad = [self](ads::AdLoader* sender, const ads::AdFailedToLoadEventArgs& args) {
        if (auto* panel = self.get()) panel->HandleNativeAdFailedToLoad(sender, args);
    };
    loader->LoadAd(AdRequestBuild());
}

void NativeAdCaller::HandleOnUnifiedNativeAdLoaded(ads::AdLoader*, const ads::NativeAdEventArgs& args) {
    // The panel keeps its own share of the ad, so it stays alive after the event arguments are
    // gone.
    adNative = args.nativeAd;
    DisplayAd(adNative);
}

void NativeAdCaller::HandleNativeAdFailedToLoad(ads::AdLoader*, const ads::AdFailedToLoadEventArgs& args) {
    std::string text = "Native ad failed to load: " + args.LoadError;
    mg::Engine::Current().device.Log(mg::LogLevel::Info, text);
    if (adHeadline) adHeadline->text = text;
    // Views that never got a picture stay off, so the failure text reads on the panel alone; views still showing
    // an earlier ad's picture keep it.
    for (mg::RawImage* view : {adIcon.get(), BodyImage.get(), adChoices.get()})
        if (view && !view->texture) mg::SetActive(view->gameObject(), false);
}

void NativeAdCaller::DisplayAd(const std::shared_ptr<ads::NativeAd>& ad) {
    if (!ad) return;
    auto images = ad->GetImageTextures();
    if (!images.empty() && BodyImage) {
        BodyImage->texture = images.front();
        ad->RegisterImageGameObjects({BodyImage->gameObject()});
    }
    auto headline = ad->GetHeadlineText();
    auto callToAction = ad->GetCallToActionText();
    auto advertiser = ad->GetAdvertiserText();
    if (adIcon) adIcon->texture = ad->GetIconTexture();
    if (adChoices) adChoices->texture = ad->GetAdChoicesLogoTexture();
    for (mg::RawImage* view : {adIcon.get(), BodyImage.get(), adChoices.get()})
        if (view && view->texture) mg::SetActive(view->gameObject(), true);
    if (adHeadline) adHeadline->text = headline;
    if (adAdvertiser) adAdvertiser->text = advertiser;
    if (adCallToAction) adCallToAction->text = callToAction;
    if (adIcon) ad->RegisterIconImageGameObject(adIcon->gameObject());
    if (adChoices) ad->RegisterAdChoicesLogoGameObject(adChoices->gameObject());
    if (adHeadline) ad->RegisterHeadlineTextGameObject(adHeadline->gameObject());
    if (adCallToAction) ad->RegisterCallToActionGameObject(adCallToAction->gameObject());
    if (adAdvertiser) ad->RegisterAdvertiserTextGameObject(adAdvertiser->gameObject());
}

}  // namespace game
