// The ad controller against the simulated ad networks where a script cannot look: the ad unit id of each format
// per platform and test flag, the banner's size and anchor, and which thread each callback runs on.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ads/AdController.h"
#include "ads/FallbackRewardedAd.h"
#include "ads/FallbackRewardedVideo.h"
#include "ads/NativeAdCaller.h"
#include "app/game_types.h"
#include "core/progress_keys.h"
#include "platform/ads/ads.h"
#include "platform/engine.h"
#include "platform/prefs.h"

namespace {

using game::AdController;
using Format = AdController::Format;
using mg::RuntimePlatform;
namespace ads = mg::ads;

// Records the thread each call of its operation runs on.
class ThreadProbe : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<ThreadProbe>& t) { t.op("Hit", &ThreadProbe::Hit); }
    std::vector<std::thread::id> hits;
    void Hit() { hits.push_back(std::this_thread::get_id()); }
};

class adsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::RegisterAllTypes();
        mg::Registry::Get().Register<ThreadProbe>("ThreadProbe");
        mg::AdNetworkSettings::Reset();
        engine.NewScene("Ads");
    }
    void TearDown() override { mg::AdNetworkSettings::Reset(); }

    AdController* Controller(RuntimePlatform p, bool test) {
        engine.device.platform = p;
        auto* go = engine.CreateObject("Ads");
        auto* c = go->AddComponent<AdController>();
        c->Test = test;
        c->Andriod_Banner_ID = "a-banner";
        c->Andriod_Intertisial_ID = "a-inter";
        c->Andriod_Rewarded_ID = "a-rewarded";
        c->Andriod_FallbackAD_ID = "a-game";
        c->IOS_Banner_ID = "i-banner";
        c->IOS_Intertisial_ID = "i-inter";
        c->IOS_Rewarded_ID = "i-rewarded";
        c->IOS_FallbackAD_ID = "i-game";
        return c;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);
    }
    std::string Detail(const std::string& kind) const {
        for (auto& e : engine.journal.entries())
            if (e.kind == kind) return e.detail;
        return "<none>";
    }

    mg::Engine engine;
};

TEST_F(adsTest, AdUnitIdsFollowPlatformAndTestFlag) {
    using T = ads::TestIds;
    struct Case {
        RuntimePlatform platform;
        bool test;
        std::string banner, inter, rewarded, rewardedInter;
    };
    const Case cases[] = {
        {RuntimePlatform::Android, true, T::AndroidBanner, T::AndroidInterstitial, T::AndroidRewarded,
         T::AndroidRewardedInterstitial},
        {RuntimePlatform::IPhone, true, T::IosBanner, T::IosInterstitial, T::IosRewarded, T::IosRewardedInterstitial},
        // A desktop is neither: every id stays empty, and the network serves its test ads for that.
        {RuntimePlatform::Desktop, true, "", "", "", ""},
        // Outside test mode the rewarded interstitial uses the platform's rewarded id.
        {RuntimePlatform::Android, false, "a-banner", "a-inter", "a-rewarded", "a-rewarded"},
        {RuntimePlatform::IPhone, false, "i-banner", "i-inter", "i-rewarded", "i-rewarded"},
        {RuntimePlatform::Desktop, false, "", "", "", ""},
    };
    auto* c = Controller(RuntimePlatform::Android, true);
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(mg::RuntimePlatformName(k.platform)) + (k.test ? " test" : ""));
        c->Test = k.test;
        EXPECT_EQ(c->AdUnitId(Format::Banner, k.platform), k.banner);
        EXPECT_EQ(c->AdUnitId(Format::Interstitial, k.platform), k.inter);
        EXPECT_EQ(c->AdUnitId(Format::Rewarded, k.platform), k.rewarded);
        EXPECT_EQ(c->AdUnitId(Format::RewardedInterstitial, k.platform), k.rewardedInter);
    }
}

// Start-up on an iPhone outside test mode: the three full-screen loads at once with the iOS ids, the banner only
// once the initialisation is complete, as a smart banner at the top-left; the fallback components on the same
// object take the iOS game id and the controller's test flag.
TEST_F(adsTest, StartUpLoadsEachFormatOnceWithThePlatformsIds) {
    auto* c = Controller(RuntimePlatform::IPhone, false);
    c->BannerType = game::BannerAdType::SmartBanner;
    c->BannerPosition = game::BannerAdPosition::TopLeft;
    c->gameObject()->AddComponent<game::FallbackRewardedVideo>();
    c->gameObject()->AddComponent<game::FallbackRewardedAd>();
    Frames(1);
    EXPECT_EQ(Detail("ad.interstitial.load"), "i-inter");
    EXPECT_EQ(Detail("ad.rewarded.load"), "i-rewarded");
    EXPECT_EQ(Detail("ad.rewardedInterstitial.load"), "i-rewarded");
    EXPECT_EQ(c->bannerView, nullptr);
    EXPECT_EQ(ads::FallbackContentInit().gameId, "i-game");
    EXPECT_FALSE(ads::FallbackContentInit().testMode);
    EXPECT_EQ(ads::FallbackListenerInit().gameId, "i-game");

    // The initialisation is answered within the latest latency; the banner is requested the frame after.
    Frames(static_cast<int>(mg::AdNetworkSettings::latencyMax / 0.02f) + 3);
    ASSERT_NE(c->bannerView, nullptr);
    EXPECT_EQ(c->bannerView->adUnitId(), "i-banner");
    EXPECT_EQ(c->bannerView->size(), ads::AdSize::SmartBanner);
    EXPECT_EQ(c->bannerView->position(), ads::AdPosition::TopLeft);
    for (auto kind : {"ad.interstitial.load", "ad.rewarded.load", "ad.rewardedInterstitial.load", "ad.banner.load"})
        EXPECT_EQ(engine.journal.Count(kind), 1u) << kind;
}

// Every hook runs on the main thread, though the simulated network answers from a thread of its own; steps
// posted to the main-thread executor run at the frame after the callback that posted them.
TEST_F(adsTest, EveryCallbackRunsOnTheMainThread) {
    auto* c = Controller(RuntimePlatform::Android, true);
    c->rewardValue = 7;
    auto* probe = engine.CreateObject("Probe")->AddComponent<ThreadProbe>();
    c->OnAdLoadedEvent.push_back({probe->gameObject(), "Hit"});
    c->OnAdOpeningEvent.push_back({probe->gameObject(), "Hit"});
    c->OnAdClosedEvent.push_back({probe->gameObject(), "Hit"});
    c->OnUserEarnedRewardEvent.push_back({probe->gameObject(), "Hit"});
    while (probe->hits.size() < 2) Frames(1);  // interstitial, rewarded; the rewarded interstitial fires no hook
    while (!c->bannerView) Frames(1);
    mg::AdNetworkSettings::videoLength = 0.1f;
    c->ShowRewardedAd();
    Frames(10);
    EXPECT_EQ(probe->hits.size(), 5u);  // + opening, earned reward, closed
    for (auto id : probe->hits) EXPECT_EQ(id, std::this_thread::get_id());

    ASSERT_NE(c->rewardedInterstitialAd, nullptr);
    c->ShowRewardedInterstitialAd();
    while (engine.journal.Count("ad.rewardedInterstitial.reward") == 0) Frames(1);
    Frames(1);  // the reward reaches the game at the next drain, and posts the store's update for the one after
    EXPECT_EQ(c->rewardedInterstitialAd, nullptr) << "dismissed";
    EXPECT_EQ(mg::Prefs::GetInt(game::keys::Reward), 0);
    Frames(1);
    EXPECT_EQ(mg::Prefs::GetInt(game::keys::Reward), 7);
}

// A rewarded interstitial shown again within a frame of its close: the second show finds the ad used up, fails
// to present and drops the controller's handle before the first show's reward has arrived; that reward still pays.
TEST_F(adsTest, ARewardedInterstitialShownAgainAtItsClosePaysItsReward) {
    auto* c = Controller(RuntimePlatform::Desktop, true);
    c->rewardValue = 7;
    mg::AdNetworkSettings::videoLength = 0.1f;
    while (!c->rewardedInterstitialAd) Frames(1);
    c->ShowRewardedInterstitialAd();
    while (engine.journal.Count("ad.screen.close") == 0) Frames(1);
    c->ShowRewardedInterstitialAd();  // the player taps again as the video ends
    EXPECT_EQ(c->rewardedInterstitialAd, nullptr) << "the used ad failed to present";
    Frames(5);
    EXPECT_EQ(engine.journal.Count("ad.rewardedInterstitial.reward"), 1u);
    EXPECT_EQ(mg::Prefs::GetInt(game::keys::Reward), 7);
}

// With live units on a phone, a native panel that starts before the controller (its object comes first in the
// scene) asks for its ad before the controller's first frame: the network must know the app's units by then.
TEST_F(adsTest, ANativePanelStartingBeforeTheControllerGetsItsLiveAd) {
    for (auto platform : {RuntimePlatform::Android, RuntimePlatform::IPhone}) {
        SCOPED_TRACE(mg::RuntimePlatformName(platform));
        mg::Engine fresh;
        auto* panel = fresh.CreateObject("NativeAd")->AddComponent<game::NativeAdCaller>();
        fresh.device.platform = platform;
        auto* c = fresh.CreateObject("Ads")->AddComponent<AdController>();
        c->Test = false;
        c->Andriod_NativeAD_ID = "a-native";
        c->IOS_NativeAD_ID = "i-native";
        for (int i = 0; i < 30; ++i) fresh.Frame(0.02f);
        EXPECT_EQ(panel->NativeID, platform == RuntimePlatform::Android ? "a-native" : "i-native");
        EXPECT_EQ(fresh.journal.Count("ad.native.failed"), 0u);
        EXPECT_EQ(fresh.journal.Count("ad.native.loaded"), 1u);
        ASSERT_NE(panel->adNative, nullptr);
    }
}

// The networks answer from threads of their own with timing of their own, yet a seeded run repeats its answers
// frame for frame: the same journal, each entry at the same frame; another seed moves them.
TEST_F(adsTest, SeededRunsRepeatTheirAnswersFrameForFrame) {
    auto run = [this](std::uint64_t seed) {
        mg::AdNetworkSettings::Reset();
        mg::AdNetworkSettings::fillRate = 0.6f;  // the fills are drawn too
        mg::AdNetworkSettings::videoLength = 0.2f;
        mg::Engine e;
        e.device.Seed(seed);
        e.NewScene("Ads");
        auto* c = e.CreateObject("Ads")->AddComponent<AdController>();
        c->gameObject()->AddComponent<game::FallbackRewardedVideo>();
        std::vector<std::string> seen;
        e.journal.onAdd = [&e, &seen](const mg::JournalEntry& j) {
            seen.push_back(std::to_string(e.time.frameCount) + " " + j.kind + " " + j.detail);
        };
        for (int frame = 0; frame < 120; ++frame) {
            if (frame == 30) c->ShowRewardedAd();
            if (frame == 60) c->ShowInterstitialAd();
            if (frame == 80) c->RequestAndLoadInterstitialAd();
            e.Frame(1.0f / 60);
        }
        engine.MakeCurrent();
        return seen;
    };
    const auto first = run(7);
    EXPECT_GT(first.size(), 10u);
    EXPECT_EQ(run(7), first);
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

// A load fails with the network's reason: offline, no fill, a latency that reaches the timeout (answered at the
// timeout), and an ad unit id the scene does not configure.
TEST_F(adsTest, LoadsFailWithTheNetworksReasons) {
    struct Case {
        const char* name;
        std::function<void(AdController&)> before;  // before start-up
        std::function<void(AdController&)> after;   // after it
        std::string reason;
        float earliest, latest;  // seconds from start-up to the answer
    };
    const Case cases[] = {
        {"offline", [](AdController&) { mg::AdNetworkSettings::offline = true; }, nullptr, "Network error.", 0.05f, 0.3f},
        {"no fill", [](AdController&) { mg::AdNetworkSettings::fillRate = 0; }, nullptr, "No fill.", 0.05f, 0.3f},
        {"timeout",
         [](AdController&) { mg::AdNetworkSettings::latencyMin = mg::AdNetworkSettings::latencyMax = 12; }, nullptr,
         "Timeout.", 10, 10.05f},
        {"unconfigured unit", nullptr,
         [](AdController& c) {
             c.Andriod_Intertisial_ID = "sim-unit/android/not-ours";
             c.RequestAndLoadInterstitialAd();
         },
         "Invalid request.", 0.05f, 0.3f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        mg::AdNetworkSettings::Reset();
        mg::Engine e;
        e.NewScene("Ads");
        auto* c = e.CreateObject("Ads")->AddComponent<AdController>();
        e.device.platform = RuntimePlatform::Android;
        c->Test = false;
        c->Andriod_Intertisial_ID = "sim-unit/android/interstitial";
        if (k.before) k.before(*c);
        e.Frame(1.0f / 60);
        if (k.after) k.after(*c);
        const double start = e.time.unscaledTime;
        std::string reason;
        for (int i = 0; i < 60 * 12 && reason.empty(); ++i) {
            e.Frame(1.0f / 60);
            for (auto& j : e.journal.entries())
                if (j.kind == "ad.interstitial.failed") reason = j.detail;
        }
        EXPECT_EQ(reason, k.reason);
        EXPECT_GE(e.time.unscaledTime - start, k.earliest - 1e-3);
        EXPECT_LE(e.time.unscaledTime - start, k.latest + 0.02);
        engine.MakeCurrent();
    }
}

// A loaded ad not shown within the expiry is no longer loaded; after an interstitial has shown, neither network
// offers a non-rewarded full-screen ad until the pacing interval is over, while the rewarded ones stay ready.
TEST_F(adsTest, LoadedAdsExpireAndInterstitialsArePaced) {
    mg::Prefs::SetInt("3star1", 1);  // past a new player's grace
    auto* c = Controller(RuntimePlatform::Desktop, true);
    c->gameObject()->AddComponent<game::FallbackRewardedVideo>();
    mg::AdNetworkSettings::videoLength = 0.1f;
    Frames(20);
    ASSERT_TRUE(c->interstitialAd->IsLoaded());
    c->ShowInterstitialAd();
    Frames(10);
    EXPECT_EQ(engine.journal.Count("ad.interstitial.close"), 1u);
    c->RequestAndLoadInterstitialAd();
    Frames(20);
    EXPECT_EQ(engine.journal.Count("ad.interstitial.loaded"), 2u);
    EXPECT_FALSE(c->interstitialAd->IsLoaded()) << "paced";
    EXPECT_FALSE(ads::FallbackAds::IsReady("video")) << "paced";
    EXPECT_TRUE(ads::FallbackAds::IsReady("rewardedVideo"));
    EXPECT_TRUE(c->rewardedAd->IsLoaded());
    EXPECT_EQ(mg::AdNetworkSettings::interstitialPacing, 120) << "two minutes of game between two";
    Frames(static_cast<int>(mg::AdNetworkSettings::interstitialPacing / 0.02f));
    EXPECT_TRUE(c->interstitialAd->IsLoaded());
    EXPECT_TRUE(ads::FallbackAds::IsReady("video"));

    c->RequestAndLoadInterstitialAd();
    Frames(20);
    mg::AdNetworkSettings::expiry = 10;  // the rewarded ad loaded 120 s ago, the interstitial just now
    EXPECT_FALSE(c->rewardedAd->IsLoaded());
    EXPECT_TRUE(c->interstitialAd->IsLoaded());
}

// The settings are scene data too: a scene's AdNetworkSettings component sets them when it loads.
TEST_F(adsTest, ASceneSetsTheNetworkSettings) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("mg-adsettings-" + std::to_string(getpid()));
    fs::create_directories(root / "scenes");
    std::ofstream(root / "build.json") << R"({"scenes": [{"name": "Menu", "file": "scenes/Menu.json"}]})";
    std::ofstream(root / "scenes/Menu.json") << R"({"objects": [{"name": "Net", "components": [
        {"type": "AdNetworkSettings", "latencyMin": 1, "latencyMax": 2, "offline": true, "videoLength": 30}]}]})";
    mg::DataError err;
    ASSERT_TRUE(engine.assets.Load(root.string(), err)) << err.Message();
    ASSERT_TRUE(engine.LoadSceneNow(0, err)) << err.Message();
    EXPECT_EQ(mg::AdNetworkSettings::latencyMin, 1);
    EXPECT_EQ(mg::AdNetworkSettings::latencyMax, 2);
    EXPECT_TRUE(mg::AdNetworkSettings::offline);
    EXPECT_EQ(mg::AdNetworkSettings::videoLength, 30);
    EXPECT_EQ(mg::AdNetworkSettings::fillRate, 1) << "what the scene leaves out keeps its value";
    fs::remove_all(root);
}

// Another implementation of the primary network, as a phone build would plug one in: it answers every load at
// once from a thread of its own, and has no fallback. The controller works with it unchanged, and every hook still
// runs on the main thread, at a frame's drain.
class ThreadedPrimary : public ads::PrimaryNetwork {
public:
    struct Ad : ads::NetworkAd {
        std::atomic<bool> loaded{false};
        bool IsLoaded() const override { return loaded; }
        void Show() override {}
        void Destroy() override {}
    };
    ~ThreadedPrimary() override {
        for (auto& t : threads) t.join();
    }
    void SetiOSAppPauseOnBackground(bool) override {}
    void SetRequestConfiguration(const ads::RequestConfiguration& c) override { config = c; }
    const ads::RequestConfiguration& requestConfiguration() const override { return config; }
    void SetAppUnits(std::vector<std::string>) override {}
    void Initialize(std::function<void()> done) override { threads.emplace_back(done); }
    std::shared_ptr<ads::NetworkAd> Load(const ads::LoadSpec&, ads::NetworkEvents events) override {
        auto ad = std::make_shared<Ad>();
        threads.emplace_back([ad, events] {
            ad->loaded = true;
            if (events.loaded) events.loaded();
        });
        return ad;
    }
    ads::RequestConfiguration config;
    std::vector<std::thread> threads;
};

class NoFallback : public ads::FallbackNetwork {
public:
    bool IsSupported() const override { return false; }
    void Initialize(ads::FallbackInterface, const std::string&, bool) override {}
    const ads::FallbackInit& init(ads::FallbackInterface) const override { return none; }
    bool Knows(const std::string&) const override { return false; }
    bool IsReady(ads::FallbackInterface, const std::string&) const override { return false; }
    void SetReadyListener(std::function<void(const std::string&)>) override {}
    void Show(const std::string&, std::function<void()>, std::function<void(ads::ShowResult)>) override {}
    ads::FallbackInit none;
};

TEST_F(adsTest, AnotherNetworkImplementationServesTheControllerOnTheMainThread) {
    ads::UseNetworks(engine, std::make_unique<ThreadedPrimary>(), std::make_unique<NoFallback>());
    auto* c = Controller(RuntimePlatform::Android, true);
    auto* probe = engine.CreateObject("Probe")->AddComponent<ThreadProbe>();
    c->OnAdLoadedEvent.push_back({probe->gameObject(), "Hit"});
    for (int i = 0; i < 200 && (probe->hits.size() < 2 || !c->bannerView); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(c->bannerView, nullptr) << "requested on the main thread after the initialisation";
    while (probe->hits.size() < 3) Frames(1);  // interstitial, rewarded, banner
    for (auto id : probe->hits) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_TRUE(c->interstitialAd->IsLoaded());
    EXPECT_EQ(engine.journal.Count("ad.interstitial.load"), 0u) << "the simulation is not in play";
}

}  // namespace
