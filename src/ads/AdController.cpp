/*
 * Requests, shows and pays out the game's ads through one controller that outlives scene loads.
 * Start() configures the network and asks for the full-screen formats, while the banner waits
 * until initialisation completes. Each request stores an ad object whose events are passed on to
 * the scene's bindings; the Show methods use that object when it is ready and otherwise turn to a
 * fallback source. Callbacks can arrive after the controller is gone, so they hold a Self() handle
 * and test it before touching any member. Two paid flags, cleared at each show, tell a finished
 * video from a skipped one.
 */
#include "ads/AdController.h"

#include "ads/FallbackRewardedVideo.h"
#include "ads/FallbackVideoAd.h"
#include "core/SoundCues.h"
#include "core/progress_keys.h"
#include "platform/ads/ad_screen.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/ui/ui.h"

namespace game {

namespace ads = mg::ads;

// The two enums are matched by name, so neither depends on the other's numeric values. With no
// default case, compilers that check switches can warn when a new enumerator is left out; the
// return after the switch covers a value outside the enum and yields Banner.
ads::AdSize ClientBannerSize(BannerAdType t) {
    switch (t) {
        case BannerAdType::Banner: return ads::AdSize::Banner;
        case BannerAdType::SmartBanner: return ads::AdSize::SmartBanner;
        case BannerAdType::Leaderboard: return ads::AdSize::Leaderboard;
        case BannerAdType::IABBanner: return ads::AdSize::IABBanner;
        case BannerAdType::MediumRectangle: return ads::AdSize::MediumRectangle;
    }
    return ads::AdSize::Banner;
}

// Works like ClientBannerSize(), except that a value outside the enum becomes Top.
ads::AdPosition ClientBannerPosition(BannerAdPosition p) {
    switch (p) {
        case BannerAdPosition::Top: return ads::AdPosition::Top;
        case BannerAdPosition::Bottom: return ads::AdPosition::Bottom;
        case BannerAdPosition::Center: return ads::AdPosition::Center;
        case BannerAdPosition::TopRight: return ads::AdPosition::TopRight;
        case BannerAdPosition::TopLeft: return ads::AdPosition::TopLeft;
        case BannerAdPosition::BottomRight: return ads::AdPosition::BottomRight;
        case BannerAdPosition::BottomLeft: return ads::AdPosition::BottomLeft;
        case BannerAdPosition::Custom: return ads::AdPosition::Custom;
    }
    return ads::AdPosition::Top;
}

// Registers members under string names that are separate from the C++ identifiers, so renaming a
// member does not change its registered name, and the spelling of the strings has to match
// whatever refers to them. BannerType and BannerPosition go through a getter and setter pair
// instead of direct field access.
void AdController::Describe(mg::TypeBuilder<AdController>& t) {
    t.field("Test", &AdController::Test)
        .field("TestDeviceID", &AdController::TestDeviceID)
        .field("Andriod_App_ID", &AdController::Andriod_App_ID)
        .field("Andriod_Banner_ID", &AdController::Andriod_Banner_ID)
        .field("Andriod_Intertisial_ID", &AdController::Andriod_Intertisial_ID)
        .field("Andriod_Rewarded_ID", &AdController::Andriod_Rewarded_ID)
        .field("Andriod_NativeAD_ID", &AdController::Andriod_NativeAD_ID)
        .field("Andriod_FallbackAD_ID", &AdController::Andriod_FallbackAD_ID)
        .field("IOS_App_ID", &AdController::IOS_App_ID)
        .field("IOS_Banner_ID", &AdController::IOS_Banner_ID)
        .field("IOS_Intertisial_ID", &AdController::IOS_Intertisial_ID)
        .field("IOS_Rewarded_ID", &AdController::IOS_Rewarded_ID)
        .field("IOS_NativeAD_ID", &AdController::IOS_NativeAD_ID)
        .field("IOS_FallbackAD_ID", &AdController::IOS_FallbackAD_ID)
        .property("BannerType", &AdController::bannerTypeValue, &AdController::SetBannerTypeValue)
        .property("BannerPosition", &AdController::bannerPositionValue, &AdController::SetBannerPositionValue)
        .field("showFpsMeter", &AdController::showFpsMeter)
        .field("OnAdLoadedEvent", &AdController::OnAdLoadedEvent)
        .field("OnAdFailedToLoadEvent", &AdController::OnAdFailedToLoadEvent)
        .field("OnAdOpeningEvent", &AdController::OnAdOpeningEvent)
        .field("OnAdFailedToShowEvent", &AdController::OnAdFailedToShowEvent)
        .field("OnUserEarnedRewardEvent", &AdController::OnUserEarnedRewardEvent)
        .field("OnAdClosedEvent", &AdController::OnAdClosedEvent)
        .field("OnAdLeavingApplicationEvent", &AdController::OnAdLeavingApplicationEvent)
        .field("rewardValue", &AdController::rewardValue)
        .field("newPlayerGrace", &AdController::newPlayerGrace)
        .op("ShowBanner", &AdController::ShowBanner)
        .op("DestroyBannerAd", &AdController::DestroyBannerAd)
        .op("ShowInterstitialAd", &AdController::ShowInterstitialAd)
        .op("DestroyInterstitialAd", &AdController::DestroyInterstitialAd)
        .op("ShowRewardedAd", &AdController::ShowRewardedAd)
        .op("ShowRewardedInterstitialAd", &AdController::ShowRewardedInterstitialAd)
        .op("GivenRewardVideo", &AdController::GivenRewardVideo)
        .op("OnRewardVideoCompleted", &AdController::OnRewardVideoCompleted)
        .op("RequestBannerAd", &AdController::RequestBannerAd)
        .op("RequestAndLoadInterstitialAd", &AdController::RequestAndLoadInterstitialAd)
        .op("RequestAndLoadRewardedAd", &AdController::RequestAndLoadRewardedAd)
        .op("RequestAndLoadRewardedInterstitialAd", &AdController::RequestAndLoadRewardedInterstitialAd);
}

// ---------------------------------------------------------------- the single instance

AdController* AdController::Instance() {
    // The search runs only while no controller is registered, which lets a caller get one before
    // its Awake() has run. A search that finds nothing leaves the handle empty, so the result can
    // be null and the next call searches again.
    if (!_instance) {
        auto& e = mg::Engine::Current();
        _instance = e.FindObjectOfType<AdController>();
        if (_instance) e.DontDestroyOnLoad(_instance->gameObject());
    }
    return _instance.get();
}

// Instance() may already have registered this very object. In that case the check below lets it
// through and the registration is simply repeated.
void AdController::Awake() {
    // A second controller gives way to the registered one, and takes its whole object with it.
    if (_instance && _instance.get() != this) {
        mg::Engine::Current().Destroy(gameObject());
        return;
    }
    _instance = this;
    mg::Engine::Current().DontDestroyOnLoad(gameObject());
}

void AdController::OnDestroy() {
    // Only the registered controller clears the handle. A duplicate destroyed by Awake() also
    // passes through here and must leave the surviving controller registered.
    if (_instance.get() == this) _instance = nullptr;
    // The ad objects belong to the client; only stop hearing from them.
    if (bannerView) bannerView->events = {};
    if (interstitialAd) interstitialAd->events = {};
    if (rewardedAd) rewardedAd->events = {};
    if (rewardedInterstitialAd) {
        rewardedInterstitialAd->dismissed = {};
        rewardedInterstitialAd->failedToPresent = {};
    }
}

// ---------------------------------------------------------------- start-up

void AdController::Start() {
    if (_instance.get() != this) return;  // a copy on its way out
    ads::PrimaryAds::SetiOSAppPauseOnBackground(true);
    // The configuration is handed over before Initialize() and before the first requests, so that
    // they run under it.
    ads::RequestConfiguration config;
    config.testDeviceIds = {"SIMULATOR", TestDeviceID};
    config.childDirected = ads::ChildDirected::Unspecified;
    ads::PrimaryAds::SetRequestConfiguration(config);
    RegisterAppUnits();
    ads::PrimaryAds::Initialize([self = Self()](const ads::InitializationStatus& status) {
        if (auto* c = self.get()) c->HandleInitCompleteAction(status);
    });
    // These three requests do not wait for the initialisation callback; only the banner does.
    RequestAndLoadInterstitialAd();
    RequestAndLoadRewardedAd();
    RequestAndLoadRewardedInterstitialAd();
}

// The units this app is set up with (the network refuses requests for any other) and what its rewarded units pay.
// The native panel registers them too before its own first request, which may come before this controller's
// first frame.
void AdController::RegisterAppUnits() {
    std::vector<std::string> units;
    // The ids of both platforms are registered whatever the device is, and empty ones are left
    // out. With only the two banner ids filled in, the list holds two units. The app and fallback
    // ids are not ad units of this list.
    for (const auto* id : {&Andriod_Banner_ID, &Andriod_Intertisial_ID, &Andriod_Rewarded_ID, &Andriod_NativeAD_ID,
                           &IOS_Banner_ID, &IOS_Intertisial_ID, &IOS_Rewarded_ID, &IOS_NativeAD_ID})
        if (!id->empty()) units.push_back(*id);
    ads::PrimaryAds::SetAppUnits(std::move(units));
    // The declared amount is the same constant that GivenRewardVideo() adds and shows, so the two
    // stay in step.
    ads::PrimaryAds::SetUnitReward(ads::Reward{"coins", static_cast<double>(coins::VideoReward)});
}

// The initialisation is complete: the banner is requested through the main-thread executor, at the next frame.
void AdController::HandleInitCompleteAction(const ads::InitializationStatus&) {
    // The handle is captured again for the posted task because the controller may be destroyed
    // between this callback and the next frame; the banner is then not requested.
    ads::MainThreadDispatcher::Post([self = Self()] {
        if (auto* c = self.get()) c->RequestBannerAd();
    });
}

// ---------------------------------------------------------------- ids and requests

std::string AdController::AdUnitId(Format f) const { return AdUnitId(f, mg::Engine::Current().device.platform); }

// Picks the id by test mode, then platform, then format. A platform other than Android or iPhone
// gets an empty string in both modes.
std::string AdController::AdUnitId(Format f, mg::RuntimePlatform p) const {
    using T = ads::TestIds;
    bool android = p == mg::RuntimePlatform::Android;
    bool iphone = p == mg::RuntimePlatform::IPhone;
    std::string id;
    if (Test) {
        if (android) {
            switch (f) {
                case Format::Banner: id = T::AndroidBanner; break;
                case Format::Interstitial: id = T::AndroidInterstitial; break;
                case Format::Rewarded: id = T::AndroidRewarded; break;
                case Format::RewardedInterstitial: id = T::AndroidRewardedInterstitial; break;
            }
        }
        if (iphone) {
            switch (f) {
                case Format::Banner: id = T::IosBanner; break;
                case Format::Interstitial: id = T::IosInterstitial; break;
                case Format::Rewarded: id = T::IosRewarded; break;
                case Format::RewardedInterstitial: id = T::IosRewardedInterstitial; break;
            }
        }
        // Test mode returns here in every case, so it never falls through to the configured ids.
        return id;
    }
    if (android) {
        switch (f) {
            case Format::Banner: id = Andriod_Banner_ID; break;
            case Format::Interstitial: id = Andriod_Intertisial_ID; break;
            // Both rewarded formats share one configured id, whereas test mode has an id for each.
            // With Test off on Android, RewardedInterstitial gives Andriod_Rewarded_ID.
            case Format::Rewarded:
            case Format::RewardedInterstitial: id = Andriod_Rewarded_ID; break;
        }
    } else if (iphone) {
        switch (f) {
            case Format::Banner: id = IOS_Banner_ID; break;
            case Format::Interstitial: id = IOS_Intertisial_ID; break;
            case Format::Rewarded:
            case Format::RewardedInterstitial: id = IOS_Rewarded_ID; break;
        }
    }
    return id;
}

ads::AdRequest AdController::CreateAdRequest() const {
    ads::AdRequest r;
    r.AddTestDevice("SIMULATOR").AddTestDevice(TestDeviceID).AddKeyword(kKeyword).TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF");
    return r;
}

// Captures which list to fire, not its contents, so the bindings are read when the event arrives
// and later changes to the list count. Once the controller is gone the returned function does
// nothing.
std::function<void()> AdController::Relay(std::vector<mg::Binding> AdController::*hook) {
    return [self = Self(), hook] {
        if (auto* c = self.get()) mg::FireBindings(c->*hook);
    };
}

// Size and position are read here, so a change to BannerType or BannerPosition shows only after
// another request. The old banner is destroyed before its handle is overwritten.
void AdController::RequestBannerAd() {
    auto id = AdUnitId(Format::Banner);
    if (bannerView) bannerView->Destroy();
    bannerView = std::make_shared<ads::BannerView>(id, ClientBannerSize(BannerType), ClientBannerPosition(BannerPosition));
    auto failed = Relay(&AdController::OnAdFailedToLoadEvent);
    bannerView->events.loaded = Relay(&AdController::OnAdLoadedEvent);
    // The event carries an error text but the relayed bindings take no argument, so this wrapper
    // drops it.
    bannerView->events.failedToLoad = [failed](const std::string&) { failed(); };
    bannerView->events.opening = Relay(&AdController::OnAdOpeningEvent);
    bannerView->events.closed = Relay(&AdController::OnAdClosedEvent);
    bannerView->events.leavingApplication = Relay(&AdController::OnAdLeavingApplicationEvent);
    // Loading comes last so that the handlers are in place even if the client answers during the
    // call.
    bannerView->LoadAd(CreateAdRequest());
}

// Follows the same steps as RequestBannerAd(). The handle is set before loading has finished,
// which is why ShowInterstitialAd() checks IsLoaded() and not just the pointer.
void AdController::RequestAndLoadInterstitialAd() {
    auto id = AdUnitId(Format::Interstitial);
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd = std::make_shared<ads::InterstitialAd>(id);
    auto failed = Relay(&AdController::OnAdFailedToLoadEvent);
    interstitialAd->events.loaded = Relay(&AdController::OnAdLoadedEvent);
    interstitialAd->events.failedToLoad = [failed](const std::string&) { failed(); };
    interstitialAd->events.opening = Relay(&AdController::OnAdOpeningEvent);
    interstitialAd->events.closed = Relay(&AdController::OnAdClosedEvent);
    interstitialAd->events.leavingApplication = Relay(&AdController::OnAdLeavingApplicationEvent);
    interstitialAd->LoadAd(CreateAdRequest());
}

void AdController::RequestAndLoadRewardedAd() {
    auto id = AdUnitId(Format::Rewarded);
    // The previous rewarded ad is only replaced, not destroyed.
    rewardedAd = std::make_shared<ads::RewardedAd>(id);
    auto failed = Relay(&AdController::OnAdFailedToLoadEvent);
    auto failedShow = Relay(&AdController::OnAdFailedToShowEvent);
    auto earned = Relay(&AdController::OnUserEarnedRewardEvent);
    auto closed = Relay(&AdController::OnAdClosedEvent);
    rewardedAd->events.loaded = Relay(&AdController::OnAdLoadedEvent);
    rewardedAd->events.failedToLoad = [failed](const std::string&) { failed(); };
    rewardedAd->events.opening = Relay(&AdController::OnAdOpeningEvent);
    rewardedAd->events.failedToShow = [failedShow](const std::string&) { failedShow(); };
    // The reward comes just before the close of a video watched to its end; a close without it was a skip.
    rewardedAd->events.closed = [self = Self(), closed] {
        // ShowRewardedAd() cleared the flag and earnedReward sets it, so false here means that no
        // reward came during this showing. The notice is shown before the close bindings fire.
        if (auto* c = self.get(); c && !c->rewardedPaid_) ShowSkippedNotice();
        closed();
    };
    // Adds no coins itself: it records that the video was earned, then fires the bindings. The
    // flag is set first so that it already holds when they run and when the close follows.
    rewardedAd->events.earnedReward = [self = Self(), earned](const ads::Reward&) {
        if (auto* c = self.get()) c->rewardedPaid_ = true;
        earned();
    };
    rewardedAd->LoadAd(CreateAdRequest());
}

// This format delivers its ad object only through the load callback, so the handle is set on
// success alone. A non-null handle therefore means a loaded ad, and ShowRewardedInterstitialAd()
// needs no IsLoaded() check.
void AdController::RequestAndLoadRewardedInterstitialAd() {
    auto id = AdUnitId(Format::RewardedInterstitial);
    ads::RewardedInterstitialAd::LoadAd(
        id, CreateAdRequest(), [self = Self()](std::shared_ptr<ads::RewardedInterstitialAd> ad, const std::string& error) {
            auto* c = self.get();
            if (!c || !error.empty() || !ad) return;  // a failed load keeps what the handle held
            c->rewardedInterstitialAd = ad;
            ad->dismissed = [self] {
                auto* c = self.get();
                if (!c) return;
                if (!c->rewardedInterstitialPaid_) ShowSkippedNotice();
                // Dropping the handle keeps a used ad from being shown again. No new one is
                // requested here, so later shows take the fallback path until
                // RequestAndLoadRewardedInterstitialAd() succeeds again.
                c->rewardedInterstitialAd.reset();
            };
            ad->failedToPresent = [self](const std::string&) {
                if (auto* c = self.get()) c->rewardedInterstitialAd.reset();
            };
        });
}

// ---------------------------------------------------------------- show rules

void AdController::ShowBanner() {
    if (bannerView) bannerView->Show();
}

// Hides the banner and keeps the object, so ShowBanner() can bring the same one back without a new
// request.
void AdController::DestroyBannerAd() {
    if (bannerView) bannerView->Hide();
}

void AdController::DestroyInterstitialAd() {
    if (interstitialAd) interstitialAd->Destroy();
}

// One star key of the first level holding exactly 1 is enough. If only the two-star key is 1, the
// first pass fails and the second returns true; with all three at other values the result is
// false.
bool AdController::ClearedFirstLevel() {
    for (auto prefix : {keys::OneStar, keys::TwoStar, keys::ThreeStar})
        if (mg::Prefs::GetInt(ComposedKey(prefix, build::FirstLevel)) == 1) return true;
    return false;
}

void AdController::ShowInterstitialAd() {
    // The grace period holds back the fallback video as well as the network's interstitial.
    if (newPlayerGrace && !ClearedFirstLevel()) return;
    if (interstitialAd && interstitialAd->IsLoaded()) {
        interstitialAd->Show();
    } else if (ads::FallbackAds::IsReady("video")) {
        if (auto* video = mg::Engine::Current().FindObjectOfType<FallbackVideoAd>()) video->ShowAdWhenReady();
    }
}

// Mirrors the choices of ShowRewardedAd(), so keep the two in step. The fallback counts only if
// its component is in the scene too, because without it ShowRewardedAd() would show nothing.
bool AdController::RewardedVideoReady() const {
    if (rewardedAd && rewardedAd->IsLoaded()) return true;
    return ads::FallbackAds::IsReady("rewardedVideo") &&
           mg::Engine::Current().FindObjectOfType<FallbackRewardedVideo>() != nullptr;
}

void AdController::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->IsLoaded()) {
        // Cleared before Show() so that a reward from an earlier video cannot hide a skip of this
        // one.
        rewardedPaid_ = false;
        rewardedAd->Show();
    } else if (ads::FallbackAds::IsReady("rewardedVideo")) {
        if (auto* video = mg::Engine::Current().FindObjectOfType<FallbackRewardedVideo>()) video->ShowAd();
    }
}

void AdController::ShowRewardedInterstitialAd() {
    if (rewardedInterstitialAd) {
        rewardedInterstitialPaid_ = false;
        rewardedInterstitialAd->Show([self = Self()](const ads::Reward&) {
            // Set at once and not in the posted task, since the dismissal may come before the next
            // frame and would then take a watched ad for a skipped one.
            if (auto* c = self.get()) c->rewardedInterstitialPaid_ = true;
            // Through the main-thread executor, as a client on another thread would need: at the next frame.
            ads::MainThreadDispatcher::Post([self] {
                // The amount is read when the task runs, and it goes to the Reward key, unlike
                // GivenRewardVideo(), which adds to Score.
                if (auto* c = self.get()) coins::AddTo(keys::Reward, c->rewardValue);
            });
        });
    } else if (ads::FallbackListenerAds::IsReady()) {
        ads::FallbackListenerAds::Show("rewardedVideo");
    }
}

// ---------------------------------------------------------------- the video reward

void AdController::GivenRewardVideo() {
    // Each call pays again. The coins are added before Save() so that the saved data includes
    // them.
    coins::AddTo(keys::Score, coins::VideoReward);
    SoundCues::Cue("ad reward");
    mg::Prefs::Save();
    ads::ShowRewardNotice(coins::VideoReward);
}

// The argument is ignored; the payment is the fixed VideoReward.
void AdController::OnRewardVideoCompleted(int) { GivenRewardVideo(); }

void AdController::ShowSkippedNotice() {
    SoundCues::Cue("notice");
    ads::ShowNotice(kSkippedNotice, false);
}

}  // namespace game
