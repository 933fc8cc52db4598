// The ad controller against the simulated ad networks where a script cannot look: the ad unit id of each format
// per platform and test flag, the banner's size and anchor, and which thread each callback runs on.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ads/AdController.h"
#include "ads/FallbackRewardedAd.h"
#include "ads/FallbackRewardedVideo.h"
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

}  // namespace
