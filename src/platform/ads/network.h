// The two ad networks as the client layer (ads.h) sees them: small interfaces that an implementation fills. The
// simulation (sim_network.h) serves unless a build chooses other implementations at start-up (`UseNetworks`), so a
// phone build can plug in a real network without touching the game's components.
//
// An implementation may call every callback it is handed from any thread, at any time after the call that handed
// it over (a real network calls from its own threads). The client layer wraps each callback so that the game's code
// runs on the main thread, through the engine's callback queue. Every other member is called on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mg {

class Engine;
struct Texture;

namespace ads {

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

struct Reward {
    std::string type;
    double amount = 0;
};

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, Native };
// "banner", "interstitial", "rewarded", "rewardedInterstitial", "native": the journal's names.
const char* AdFormatName(AdFormat f);

// Why a load failed; the text is what the failed-to-load callback receives.
enum class LoadError { NoFill, Timeout, NetworkError, InvalidRequest };
const char* LoadErrorText(LoadError e);

// The assets of a loaded native ad; the game lays them out in its own UI.
struct NativeAssets {
    std::string headline, body, callToAction, advertiser;
    std::string clickUrl;  // where a tap on a registered view leads
    Texture* icon = nullptr;
    Texture* adChoices = nullptr;
    std::vector<Texture*> images;
};

// What a primary network tells about one of its ads; a format leaves unset what it does not deliver.
struct NetworkEvents {
    std::function<void()> loaded;
    std::function<void(const NativeAssets&)> nativeLoaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& error)> failedToShow;
    std::function<void(const Reward&)> earnedReward;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
};

struct LoadSpec {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    AdRequest request;
    AdSize size = AdSize::Banner;          // banners
    AdPosition position = AdPosition::Top;  // banners
};

// One ad object of the primary network.
class NetworkAd {
public:
    virtual ~NetworkAd() = default;
    virtual bool IsLoaded() const = 0;
    // Full-screen formats: open it (the show uses it up). Banners: make it visible.
    virtual void Show() = 0;
    virtual void Hide() {}  // banners
    // No callback comes from it any more.
    virtual void Destroy() = 0;
};

class PrimaryNetwork {
public:
    virtual ~PrimaryNetwork() = default;
    virtual void SetiOSAppPauseOnBackground(bool on) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& config) = 0;
    virtual const RequestConfiguration& requestConfiguration() const = 0;
    // The ad unit ids the app is set up with; a load for another non-empty id is an invalid request.
    virtual void SetAppUnits(std::vector<std::string> units) = 0;
    // What the app's rewarded units are set up to pay; the network reports it with every reward earned.
    virtual void SetUnitReward(const Reward& reward) { (void)reward; }
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<NetworkAd> Load(const LoadSpec& spec, NetworkEvents events) = 0;
};

enum class ShowResult { Failed, Skipped, Finished };
const char* ShowResultName(ShowResult r);

// The fallback network's two interfaces to the same placements.
enum class FallbackInterface { Content, Listener };

struct FallbackInit {
    bool done = false;
    std::string gameId;
    bool testMode = false;
};

class FallbackNetwork {
public:
    virtual ~FallbackNetwork() = default;
    virtual bool IsSupported() const = 0;
    virtual void Initialize(FallbackInterface which, const std::string& gameId, bool testMode) = 0;
    virtual const FallbackInit& init(FallbackInterface which) const = 0;
    // A placement of this app, ready or not.
    virtual bool Knows(const std::string& placement) const = 0;
    virtual bool IsReady(FallbackInterface which, const std::string& placement) const = 0;
    // Called whenever a placement becomes ready.
    virtual void SetReadyListener(std::function<void(const std::string& placement)> ready) = 0;
    // Plays a ready placement: onStart when it starts, onFinish with its result.
    virtual void Show(const std::string& placement, std::function<void()> onStart,
                      std::function<void(ShowResult)> onFinish) = 0;
};

// Chooses the networks of an engine (at start-up, before the first ad request); without a choice the simulation
// serves.
void UseNetworks(Engine& engine, std::unique_ptr<PrimaryNetwork> primary, std::unique_ptr<FallbackNetwork> fallback);
PrimaryNetwork& Primary();
FallbackNetwork& Fallback();

}  // namespace ads
}  // namespace mg
