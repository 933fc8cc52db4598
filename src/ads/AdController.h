// The one component through which the game asks for advertisements. The menu and the level controller reach it
// through Instance() and use no result; without a controller in the loaded scenes the requests do nothing.
//
// On its first frame it sets up the primary ad network client and loads one interstitial, one rewarded ad and one
// rewarded interstitial; the banner follows once the client reports its initialisation complete. Each show falls
// back to the fallback video network when the primary ad of that format is not loaded. The client's callbacks are
// relayed to seven event hooks that scene data fills; the client delivers every callback on the main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ads.h"
#include "platform/behaviour.h"
#include "platform/device.h"

namespace game {

// Banner sizes and anchors, numbered as the scene data stores them; the client gets its own values by meaning.
enum class BannerAdType { Banner = 0, SmartBanner = 1, Leaderboard = 2, IABBanner = 3, MediumRectangle = 4 };
enum class BannerAdPosition {
    Top = 0,
    Bottom = 1,
    Center = 2,
    TopRight = 3,
    TopLeft = 4,
    BottomRight = 5,
    BottomLeft = 6,
    Custom = 7
};

mg::ads::AdSize ClientBannerSize(BannerAdType t);
mg::ads::AdPosition ClientBannerPosition(BannerAdPosition p);

class AdController : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<AdController>& t);

    static constexpr const char* kKeyword = "casual game";

    // Scene data.
    bool Test = true;  // every id is the network's test id of its format and platform
    // The developer's own test device (a 32-hex-digit hash), registered with the network so its requests are
    // served test ads.
    std::string TestDeviceID;
    std::string Andriod_App_ID;
    std::string Andriod_Banner_ID;
    std::string Andriod_Intertisial_ID;
    std::string Andriod_Rewarded_ID;  // also the rewarded interstitial's
    std::string Andriod_NativeAD_ID;
    std::string Andriod_FallbackAD_ID;
    std::string IOS_App_ID;
    std::string IOS_Banner_ID;
    std::string IOS_Intertisial_ID;
    std::string IOS_Rewarded_ID;  // also the rewarded interstitial's
    std::string IOS_NativeAD_ID;
    std::string IOS_FallbackAD_ID;
    BannerAdType BannerType = BannerAdType::Banner;
    BannerAdPosition BannerPosition = BannerAdPosition::Top;
    bool showFpsMeter = true;  // read by nothing

    // Handles of the client's ad objects; none until the first request of each format.
    std::shared_ptr<mg::ads::BannerView> bannerView;
    std::shared_ptr<mg::ads::InterstitialAd> interstitialAd;
    std::shared_ptr<mg::ads::RewardedAd> rewardedAd;
    std::shared_ptr<mg::ads::RewardedInterstitialAd> rewardedInterstitialAd;  // loaded and not yet used

    // Event hooks: each fires its bindings in order; the same seven serve every format.
    std::vector<mg::Binding> OnAdLoadedEvent;
    std::vector<mg::Binding> OnAdFailedToLoadEvent;
    std::vector<mg::Binding> OnAdOpeningEvent;
    std::vector<mg::Binding> OnAdFailedToShowEvent;
    std::vector<mg::Binding> OnUserEarnedRewardEvent;
    std::vector<mg::Binding> OnAdClosedEvent;
    std::vector<mg::Binding> OnAdLeavingApplicationEvent;

    int rewardValue = 0;  // added to "Reward" by each rewarded-interstitial reward
    // A new player's grace: no interstitial (nor the fallback video in its place) until level 1 has been cleared
    // once. Rewarded videos, which the player asks for, are not held back.
    bool newPlayerGrace = true;
    static bool ClearedFirstLevel();

    // The registered controller: the first one found in the loaded scenes, kept across scene loads; or none.
    static AdController* Instance();

    void ShowBanner();
    void DestroyBannerAd();  // hides the banner
    void ShowInterstitialAd();
    void DestroyInterstitialAd();
    void ShowRewardedAd();
    // Whether ShowRewardedAd would put a video on screen now: the primary rewarded ad is loaded, or the fallback
    // network has its rewarded placement ready. The video buttons tell the player when it would not.
    bool RewardedVideoReady() const;
    void ShowRewardedInterstitialAd();
    // The video reward: +50 coins, the store forced to disk.
    void GivenRewardVideo();
    // A rewarded video that ended before its end earned nothing: the player is told so on screen.
    static constexpr const char* kSkippedNotice = "Video skipped: no reward earned";
    static void ShowSkippedNotice();
    void OnRewardVideoCompleted(int rewardgiven);

    void RequestBannerAd();
    void RequestAndLoadInterstitialAd();
    void RequestAndLoadRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    mg::ads::AdRequest CreateAdRequest() const;
    void HandleInitCompleteAction(const mg::ads::InitializationStatus& status);
    // Tells the network the ad units this app is set up with and what its rewarded units pay.
    void RegisterAppUnits();

    // The ad unit id of a format on a platform; "" on a platform that is neither Android nor iPhone (a desktop),
    // which the network serves with its test ads.
    enum class Format { Banner, Interstitial, Rewarded, RewardedInterstitial };
    std::string AdUnitId(Format f) const;
    std::string AdUnitId(Format f, mg::RuntimePlatform p) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int bannerTypeValue() const { return static_cast<int>(BannerType); }
    void SetBannerTypeValue(int v) { BannerType = static_cast<BannerAdType>(v); }
    int bannerPositionValue() const { return static_cast<int>(BannerPosition); }
    void SetBannerPositionValue(int v) { BannerPosition = static_cast<BannerAdPosition>(v); }
    // A callback of the client that outlives this controller does nothing: callbacks hold the controller's handle
    // and resolve it when they run (main thread), never a pointer.
    std::function<void()> Relay(std::vector<mg::Binding> AdController::*hook);
    mg::Ref<AdController> Self() { return mg::Ref<AdController>(this); }
    bool rewardedPaid_ = false;             // the rewarded ad on screen has earned its reward
    bool rewardedInterstitialPaid_ = false;  // the same for the rewarded interstitial

    // The registered controller, by handle: it reads as none once that controller is gone.
    static inline mg::Ref<AdController> _instance;
};

}  // namespace game
