// The two ad network clients the game talks to: the primary network (banner, interstitial, rewarded, rewarded
// interstitial and native formats, request building, a main-thread executor) and the fallback video network (a
// placement-content interface and a listener interface over video placements).
//
// This is the client layer: it speaks to whichever networks the build chose (network.h; the local simulation of
// sim_network.h unless a build plugs in others) and hands every callback to the game on the main thread. A network
// may call back from any thread; each callback the game gives here runs on the main thread, through the engine's
// callback queue, at the fixed point of the frame where the queue is drained. Nothing the game owns is touched from
// another thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/network.h"
#include "platform/behaviour.h"

namespace mg {

struct Texture;

// The simulated networks' settings (`set AdNetworkSettings::latencyMin 0.5`, or an AdNetworkSettings component in
// a scene, which sets them when the scene loads). Times are seconds of unscaled time: they run while an ad holds
// the game's time.
class AdNetworkSettings : public Behaviour {
public:
    static void Describe(TypeBuilder<AdNetworkSettings>& t);

    static inline float latencyMin = 0.05f;  // a request's answer comes this long after it at the earliest,
    static inline float latencyMax = 0.3f;   // and this long at the latest (seeded jitter in between)
    static inline float fillRate = 1;        // share of requests that get an ad; the others answer "no fill"
    static inline float expiry = 3600;       // a loaded ad not shown within this long is no longer loaded
    static inline bool offline = false;      // every request answers "network error"; nothing becomes ready
    // After a non-rewarded full-screen ad closes, none for this long (0: off): two minutes of game between two.
    static inline float interstitialPacing = 120;
    static inline float videoLength = 15;    // a full-screen ad's length; a rewarded one pays only at its end
    static inline float skippableAfter = 5;  // its close (or skip) button shows from this far in
    static inline float timeout = 10;        // a request whose answer would take this long or more times out
    // Per-format switches: every load of that format answers "no fill".
    static inline bool failBanner = false;
    static inline bool failInterstitial = false;
    static inline bool failRewarded = false;
    static inline bool failRewardedInterstitial = false;
    static inline bool failNative = false;
    static inline bool failRewardedShow = false;  // a loaded rewarded ad fails to show
    static inline bool fallbackSupported = true;  // the placement-content interface supports this device
    static inline bool fallbackNoFill = false;    // no fallback placement ever becomes ready
    static inline bool skipVideo = false;         // the viewer skips every full-screen ad as soon as it may
    static inline bool failVideo = false;         // every fallback video fails to play

    // Back to the values above (tests that run several engines in one process).
    static void Reset();
};

namespace ads {

// ---------------------------------------------------------------- the primary network

// The simulated network's published test ad unit ids: requests for them always fill.
struct TestIds {
    static inline const std::string AndroidBanner = "sim-test/android/banner";
    static inline const std::string AndroidInterstitial = "sim-test/android/interstitial";
    static inline const std::string AndroidRewarded = "sim-test/android/rewarded";
    static inline const std::string AndroidRewardedInterstitial = "sim-test/android/rewarded-interstitial";
    static inline const std::string AndroidNative = "sim-test/android/native";
    static inline const std::string IosBanner = "sim-test/ios/banner";
    static inline const std::string IosInterstitial = "sim-test/ios/interstitial";
    static inline const std::string IosRewarded = "sim-test/ios/rewarded";
    static inline const std::string IosRewardedInterstitial = "sim-test/ios/rewarded-interstitial";
    static inline const std::string IosNative = "sim-test/ios/native";
    // Game ids of the fallback network's test mode.
    static inline const std::string FallbackAndroidGame = "sim-test-game-android";
    static inline const std::string FallbackIosGame = "sim-test-game-ios";
};

struct InitializationStatus {};

// The callbacks an ad object offers; a format leaves unset the ones it does not deliver. They run on the main
// thread.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& error)> failedToShow;
    std::function<void(const Reward&)> earnedReward;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
};

class PrimaryAds {
public:
    static void SetiOSAppPauseOnBackground(bool on);
    static void SetRequestConfiguration(const RequestConfiguration& config);
    static const RequestConfiguration& requestConfiguration();
    // The ad unit ids this app is set up with; loads for any other non-empty id are refused as invalid requests.
    static void SetAppUnits(std::vector<std::string> units);
    // What the app's rewarded units pay, as the network reports it with each reward earned.
    static void SetUnitReward(const Reward& reward);
    // Completes a little later; the callback runs on the main thread.
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
};

// Runs posted work on the main thread at the next frame. Safe to call from any thread.
class MainThreadDispatcher {
public:
    static void Post(std::function<void()> work);
};

// Shared by the full-screen formats and the banner: the unit id, the load state and the callbacks.
class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    virtual ~AdObject() = default;
    AdEvents events;
    const std::string& adUnitId() const { return adUnitId_; }
    bool IsLoaded() const;
    bool destroyed() const { return destroyed_; }
    // The client destroys the ad object: no callback comes from it any more.
    void Destroy();
    // The last request it was loaded with.
    const AdRequest& request() const { return request_; }

protected:
    AdObject(AdFormat format, std::string adUnitId) : format_(format), adUnitId_(std::move(adUnitId)) {}
    void StartLoad(const AdRequest& request, AdSize size = AdSize::Banner, AdPosition position = AdPosition::Top);
    // The network's events for this object: each runs the matching callback on the main thread while the
    // object lives and is not destroyed.
    NetworkEvents Relays();
    AdFormat format_;
    std::string adUnitId_;
    AdRequest request_;
    std::shared_ptr<NetworkAd> net_;
    bool destroyed_ = false;
};

class BannerView : public AdObject {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool visible() const { return visible_; }

private:
    AdSize size_;
    AdPosition position_;
    bool visible_ = false;
};

class InterstitialAd : public AdObject {
public:
    explicit InterstitialAd(std::string adUnitId) : AdObject(AdFormat::Interstitial, std::move(adUnitId)) {}
    void LoadAd(const AdRequest& request);
    void Show();
};

class RewardedAd : public AdObject {
public:
    explicit RewardedAd(std::string adUnitId) : AdObject(AdFormat::Rewarded, std::move(adUnitId)) {}
    void LoadAd(const AdRequest& request);
    void Show();
};

class RewardedInterstitialAd : public AdObject {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const std::string& error)>;
    // Loads one; the callback receives the ad, or none and an error text, on the main thread.
    static void LoadAd(const std::string& adUnitId, const AdRequest& request, LoadCallback onComplete);
    std::function<void()> dismissed;
    std::function<void(const std::string& error)> failedToPresent;
    void Show(std::function<void(const Reward&)> onReward);

    explicit RewardedInterstitialAd(std::string adUnitId)
        : AdObject(AdFormat::RewardedInterstitial, std::move(adUnitId)) {}

private:
    std::function<void(const Reward&)> onReward_;
};

// ---------------------------------------------------------------- the primary network's native format

// A loaded native ad: its assets, which the game lays out in its own UI, and the scene objects registered as the
// views of those assets. A tap on a registered view counts as a click on the ad (`ad.native.click ROLE`) and opens
// the ad's link; a registered object with a button gets the ad's click handler added to the button.
class NativeAd : public std::enable_shared_from_this<NativeAd> {
public:
    NativeAd(std::string adUnitId, NativeAssets assets);
    const std::string& adUnitId() const { return adUnitId_; }

    std::string GetHeadlineText() const { return assets_.headline; }
    std::string GetBodyText() const { return assets_.body; }
    std::string GetCallToActionText() const { return assets_.callToAction; }
    std::string GetAdvertiserText() const { return assets_.advertiser; }
    Texture* GetIconTexture() const { return assets_.icon; }
    Texture* GetAdChoicesLogoTexture() const { return assets_.adChoices; }
    std::vector<Texture*> GetImageTextures() const { return assets_.images; }
    const std::string& clickUrl() const { return assets_.clickUrl; }

    bool RegisterIconImageGameObject(GameObject* go) { return Register(go, "icon"); }
    bool RegisterAdChoicesLogoGameObject(GameObject* go) { return Register(go, "adChoices"); }
    bool RegisterHeadlineTextGameObject(GameObject* go) { return Register(go, "headline"); }
    bool RegisterBodyTextGameObject(GameObject* go) { return Register(go, "body"); }
    bool RegisterCallToActionGameObject(GameObject* go) { return Register(go, "callToAction"); }
    bool RegisterAdvertiserTextGameObject(GameObject* go) { return Register(go, "advertiser"); }
    // The number of objects registered.
    std::size_t RegisterImageGameObjects(const std::vector<GameObject*>& gos);

    // The role an object is registered in with this ad; "" when it is not.
    std::string RegisteredRole(const GameObject* go) const;
    // A tap on a view: counts, and opens the ad's link, when the object is registered with this ad.
    void PerformClick(const GameObject* go);

private:
    bool Register(GameObject* go, const std::string& role);
    std::string adUnitId_;
    NativeAssets assets_;
    std::vector<std::pair<Ref<const GameObject>, std::string>> views_;  // a freed view reads as none
};

// Put on an object registered with a native ad: relays the taps of its button to the ad.
class NativeAdView : public Behaviour {
public:
    static void Describe(TypeBuilder<NativeAdView>& t);
    std::weak_ptr<NativeAd> ad;
    void NativeAdClick();
};

enum class NativeAdType { Unified };

struct NativeAdEventArgs {
    std::shared_ptr<NativeAd> nativeAd;
};
struct AdFailedToLoadEventArgs {
    std::string LoadError;
};

// Loads native ads of the given formats for one ad unit. A loader keeps itself alive until its answer; its
// callbacks run on the main thread, with the loader as the sender.
class AdLoader : public std::enable_shared_from_this<AdLoader> {
public:
    AdLoader(std::string adUnitId, std::vector<NativeAdType> types)
        : adUnitId_(std::move(adUnitId)), types_(std::move(types)) {}
    std::function<void(AdLoader* sender, const NativeAdEventArgs& args)> OnNativeAdLoaded;
    std::function<void(AdLoader* sender, const AdFailedToLoadEventArgs& args)> OnAdFailedToLoad;
    void LoadAd(const AdRequest& request);
    const std::string& adUnitId() const { return adUnitId_; }
    const AdRequest& request() const { return request_; }

private:
    std::string adUnitId_;
    std::vector<NativeAdType> types_;
    AdRequest request_;
};

// ---------------------------------------------------------------- the fallback network

// What the placement-content interface hands out for a placement; only show-able content can be shown.
class PlacementContent {
public:
    virtual ~PlacementContent() = default;
};
class ShowAdPlacementContent : public PlacementContent {
public:
    explicit ShowAdPlacementContent(std::string placement) : placement_(std::move(placement)) {}
    void Show();
    // The result comes on the main thread.
    void Show(std::function<void(ShowResult)> onFinish);

private:
    std::string placement_;
};

// The placement-content interface.
class FallbackAds {
public:
    static bool IsSupported();
    static void Initialize(const std::string& gameId, bool testMode);
    static bool IsReady(const std::string& placement);
    // Show-able content for a ready placement; plain content for a known placement that is not ready; none for an
    // unknown placement.
    static std::shared_ptr<PlacementContent> GetPlacementContent(const std::string& placement);
};

// Told on the main thread.
class FallbackListener {
public:
    virtual ~FallbackListener() = default;
    virtual void OnFallbackReady(const std::string& placement) = 0;
    virtual void OnFallbackDidError(const std::string& message) = 0;
    virtual void OnFallbackDidStart(const std::string& placement) = 0;
    virtual void OnFallbackDidFinish(const std::string& placement, ShowResult result) = 0;
};

// The listener interface. Its default placement is "video".
class FallbackListenerAds {
public:
    static void Initialize(const std::string& gameId, bool testMode);
    static bool IsReady();
    static bool IsReady(const std::string& placement);
    static void Show(const std::string& placement);
    static void AddListener(FallbackListener* l);
    static void RemoveListener(FallbackListener* l);
};

// What the fallback network was initialised with, per interface (tests).
const FallbackInit& FallbackContentInit();
const FallbackInit& FallbackListenerInit();

}  // namespace ads
}  // namespace mg
