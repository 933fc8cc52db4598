// The two ad network clients the game talks to: the primary network (banner, interstitial, rewarded, rewarded
// interstitial and native formats, request building, a main-thread executor) and the fallback video network (a
// placement-content interface and a listener interface over video placements).
//
// No ad network exists on a desktop or in a headless run, so both clients are offline simulations driven by the
// engine's frames: an ad "loads" a few real frames after its request (or fails to, on a switch of
// AdNetworkSettings), "showing" a full-screen ad records `ad.FORMAT.ACTION` in the journal and closes a few frames
// later. The primary client delivers its ad callbacks on a worker thread, as a real client may; the main thread
// waits for that thread, so the callbacks never run alongside the frame. Work posted to the main-thread executor
// runs on the main thread at the next frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/behaviour.h"

namespace mg {

struct Texture;

// Console-reachable switches of the simulated networks (`AdNetworkSettings::failInterstitial` ...). A script sets
// them before the first frame for the loads of start-up, or at any time for later loads and shows.
class AdNetworkSettings : public Behaviour {
public:
    static void Describe(TypeBuilder<AdNetworkSettings>& t);

    static inline int loadFrames = 3;  // real frames from a request (or an initialisation) to its answer
    static inline int showFrames = 1;  // real frames a full-screen ad stays open
    static inline bool failBanner = false;
    static inline bool failInterstitial = false;
    static inline bool failRewarded = false;
    static inline bool failRewardedInterstitial = false;
    static inline bool failRewardedShow = false;  // a loaded rewarded ad fails to show
    static inline bool fallbackSupported = true;  // the placement-content interface supports this device
    static inline bool fallbackNoFill = false;    // no fallback placement ever becomes ready
    static inline bool skipVideo = false;         // the player skips every fallback video
    static inline bool failVideo = false;         // every fallback video fails to play (wins over skipVideo)
    static inline bool failNative = false;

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

enum class AdSize { Banner, SmartBanner, Leaderboard, IABBanner, MediumRectangle };
enum class AdPosition { Top, Bottom, Center, TopRight, TopLeft, BottomRight, BottomLeft, Custom };
const char* AdSizeName(AdSize s);
const char* AdPositionName(AdPosition p);

enum class ChildDirected { Unspecified, True, False };

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
    ChildDirected childDirected = ChildDirected::Unspecified;
};

struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    ChildDirected childDirected = ChildDirected::Unspecified;
    std::vector<std::pair<std::string, std::string>> extras;

    AdRequest& AddTestDevice(std::string id) { return testDevices.push_back(std::move(id)), *this; }
    AdRequest& AddKeyword(std::string k) { return keywords.push_back(std::move(k)), *this; }
    AdRequest& TagForChildDirectedTreatment(bool on) {
        childDirected = on ? ChildDirected::True : ChildDirected::False;
        return *this;
    }
    AdRequest& AddExtra(std::string key, std::string value) {
        return extras.emplace_back(std::move(key), std::move(value)), *this;
    }
};

struct InitializationStatus {};
struct Reward {
    std::string type;
    double amount = 0;
};

// The callbacks an ad object offers; a format leaves unset the ones it does not deliver.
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
    // Completes a few frames later; the callback comes on a worker thread.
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
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    bool destroyed() const { return destroyed_; }
    // The client destroys the ad object: no callback comes from it any more.
    void Destroy();
    // The last request it was loaded with.
    const AdRequest& request() const { return request_; }

protected:
    AdObject(std::string format, std::string adUnitId) : format_(std::move(format)), adUnitId_(std::move(adUnitId)) {}
    void StartLoad(const AdRequest& request, bool fail);
    void ShowFullScreen(bool withReward, bool failShow);
    std::string format_;
    std::string adUnitId_;
    AdRequest request_;
    bool loaded_ = false;
    bool destroyed_ = false;
    bool showing_ = false;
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
    explicit InterstitialAd(std::string adUnitId) : AdObject("interstitial", std::move(adUnitId)) {}
    void LoadAd(const AdRequest& request);
    void Show();
};

class RewardedAd : public AdObject {
public:
    explicit RewardedAd(std::string adUnitId) : AdObject("rewarded", std::move(adUnitId)) {}
    void LoadAd(const AdRequest& request);
    void Show();
};

class RewardedInterstitialAd : public AdObject {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const std::string& error)>;
    // Loads one; the callback receives the ad, or none and an error text, on a worker thread.
    static void LoadAd(const std::string& adUnitId, const AdRequest& request, LoadCallback onComplete);
    std::function<void()> dismissed;
    std::function<void(const std::string& error)> failedToPresent;
    void Show(std::function<void(const Reward&)> onReward);

    explicit RewardedInterstitialAd(std::string adUnitId)
        : AdObject("rewardedInterstitial", std::move(adUnitId)) {}
};

// ---------------------------------------------------------------- the primary network's native format

// A loaded native ad: its assets, which the game lays out in its own UI, and the scene objects registered as the
// views of those assets. A click on a registered view counts as a click on the ad (`ad.native.click ROLE`); a
// registered object with a button gets the ad's click handler added to the button.
class NativeAd : public std::enable_shared_from_this<NativeAd> {
public:
    NativeAd(std::string adUnitId, int serial);
    const std::string& adUnitId() const { return adUnitId_; }

    std::string GetHeadlineText() const { return headline_; }
    std::string GetBodyText() const { return body_; }
    std::string GetCallToActionText() const { return callToAction_; }
    std::string GetAdvertiserText() const { return advertiser_; }
    Texture* GetIconTexture() const { return icon_; }
    Texture* GetAdChoicesLogoTexture() const { return adChoices_; }
    std::vector<Texture*> GetImageTextures() const { return images_; }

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
    // A tap on a view: counts when the object is registered with this ad.
    void PerformClick(const GameObject* go);

private:
    bool Register(GameObject* go, const std::string& role);
    std::string adUnitId_, headline_, body_, callToAction_, advertiser_;
    Texture* icon_ = nullptr;
    Texture* adChoices_ = nullptr;
    std::vector<Texture*> images_;
    std::vector<std::pair<const GameObject*, std::string>> views_;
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
// callbacks come on a worker thread, with the loader as the sender.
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

enum class ShowResult { Failed, Skipped, Finished };
const char* ShowResultName(ShowResult r);

// What the placement-content interface hands out for a placement; only show-able content can be shown.
class PlacementContent {
public:
    virtual ~PlacementContent() = default;
};
class ShowAdPlacementContent : public PlacementContent {
public:
    explicit ShowAdPlacementContent(std::string placement) : placement_(std::move(placement)) {}
    void Show();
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

// What the simulated fallback network was initialised with, per interface (tests).
struct FallbackInit {
    bool done = false;
    std::string gameId;
    bool testMode = false;
};
const FallbackInit& FallbackContentInit();
const FallbackInit& FallbackListenerInit();

}  // namespace ads
}  // namespace mg
