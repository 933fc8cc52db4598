/*
 * Simulates two ad networks inside the program: a primary one with banner, full-screen and native
 * ads, and a fallback one with video placements. Loads and shows are journalled and schedule their
 * answers in AdNetworkSim, which belongs to the current engine and runs due answers in LateFrame.
 * Primary callbacks arrive on a worker thread and can hand work to the main thread through
 * MainThreadDispatcher; fallback callbacks skip the worker. The two fallback interfaces are
 * initialised separately but share the same placements.
 */
#include "platform/ads/ads.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>

#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/ui/ui.h"

namespace mg {

void AdNetworkSettings::Describe(TypeBuilder<AdNetworkSettings>& t) {
    t.static_field("loadFrames", &loadFrames)
        .static_field("showFrames", &showFrames)
        .static_field("failBanner", &failBanner)
        .static_field("failInterstitial", &failInterstitial)
        .static_field("failRewarded", &failRewarded)
        .static_field("failRewardedInterstitial", &failRewardedInterstitial)
        .static_field("failRewardedShow", &failRewardedShow)
        .static_field("fallbackSupported", &fallbackSupported)
        .static_field("fallbackNoFill", &fallbackNoFill)
        .static_field("skipVideo", &skipVideo)
        .static_field("failVideo", &failVideo)
        .static_field("failNative", &failNative);
}

// The settings are static while the simulation belongs to one engine, so creating a new simulation
// does not restore them; this does.
void AdNetworkSettings::Reset() {
    loadFrames = 3;
    showFrames = 1;
    failBanner = failInterstitial = failRewarded = failRewardedInterstitial = failRewardedShow = false;
    fallbackSupported = true;
    fallbackNoFill = skipVideo = failVideo = false;
    failNative = false;
}

namespace ads {
namespace {

// Runs a network callback on a worker thread and waits for it, so the callback sees another thread but never
// runs beside the frame.
void OnWorker(const std::function<void()>& fn) {
    // Joining before returning is what lets callers capture locals by reference. An exception
    // leaving fn would end the program, because it would escape a thread's function.
    std::thread worker(fn);
    worker.join();
}

struct Placement {
    std::uint64_t readyAt = 0;  // sim frame from which it is ready, once the network is initialised
    bool showing = false;
    bool announced = false;     // listeners were told it is ready
};

// The state of both simulated networks for one engine, stepped once per frame.
class AdNetworkSim : public EngineSystem {
public:
    struct Pending {
        std::uint64_t due;
        std::function<void()> fn;
    };

    // Counts this simulation's own late frames from its creation. `due` and `readyAt` are measured
    // on it, whereas posted work is stamped with the engine's frameCount.
    std::uint64_t frame = 0;
    std::vector<Pending> pending;
    std::mutex postedMutex;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> posted;  // engine frame at post, work
    RequestConfiguration config;
    bool pauseOnBackground = false;
    FallbackInit contentInit, listenerInit;
    std::map<std::string, Placement> placements{{"video", {}}, {"rewardedVideo", {}}};
    std::vector<FallbackListener*> listeners;
    int nativeServed = 0;  // native ads delivered so far: each one gets its own made-up assets

    // A negative delay counts as 0. At frame 10 a delay of 3 runs at 13; scheduled between frames,
    // 0 and 1 both run in the next LateFrame, which raises the counter first.
    void After(int frames, std::function<void()> fn) {
        pending.push_back({frame + static_cast<std::uint64_t>(std::max(frames, 0)), std::move(fn)});
    }

    void LateFrame(Engine& e, float) override {
        ++frame;
        // Posted work from earlier frames, on the main thread.
        std::vector<std::function<void()>> work;
        {
            // Only the sorting happens under the lock. The work runs after its release, because a
            // task that posts again would otherwise lock the same mutex twice.
            std::lock_guard lock(postedMutex);
            auto now = e.time.frameCount;
            // Work stamped with the current frame stays: at frame 8, items from 7 run and items
            // from 8 wait. The stable partition keeps the posting order.
            auto split = std::stable_partition(posted.begin(), posted.end(),
                                               [now](const auto& p) { return p.first >= now; });
            for (auto it = split; it != posted.end(); ++it) work.push_back(std::move(it->second));
            posted.erase(split, posted.end());
        }
        for (auto& w : work) w();
        // Answers that are due; they may schedule more, which wait at least for the next frame.
        std::vector<Pending> due;
        auto split = std::stable_partition(pending.begin(), pending.end(),
                                           [this](const Pending& p) { return p.due > frame; });
        // Due answers are moved out before the first one runs, because an answer that calls After
        // grows `pending` and would invalidate the iterators.
        std::move(split, pending.end(), std::back_inserter(due));
        pending.erase(split, pending.end());
        for (auto& p : due) p.fn();
        // Fallback placements that just became ready, to the listeners.
        for (auto& [name, p] : placements) {
            if (!ListenerReady(name)) {
                // Losing readiness rearms the announcement, so a later refill is told again.
                p.announced = false;
                continue;
            }
            if (p.announced) continue;
            p.announced = true;
            // Iterating over a copy lets a listener add or remove listeners from inside its
            // callback.
            for (auto* l : std::vector<FallbackListener*>(listeners)) l->OnFallbackReady(name);
        }
    }

    bool Filled(const std::string& placement) const {
        auto it = placements.find(placement);
        return it != placements.end() && !AdNetworkSettings::fallbackNoFill && !it->second.showing &&
               frame >= it->second.readyAt;
    }
    bool ContentReady(const std::string& placement) const { return contentInit.done && Filled(placement); }
    bool ListenerReady(const std::string& placement) const { return listenerInit.done && Filled(placement); }

    void InitFallback(FallbackInit& which, const std::string& gameId, bool testMode) {
        // Taken before `which` is overwritten. Only the first initialisation of either interface
        // starts the loading: at frame 10 with a load time of 3, the placements are ready from 13.
        bool first = !contentInit.done && !listenerInit.done;
        which = {true, gameId, testMode};
        Engine::Current().journal.Add("ad.fallback.init", gameId + (testMode ? " test" : ""));
        if (first)
            for (auto& [name, p] : placements) p.readyAt = frame + static_cast<std::uint64_t>(AdNetworkSettings::loadFrames);
    }

    // Plays a placement; the result goes to the callback and to the listeners on the main thread.
    void PlayVideo(const std::string& placement, std::function<void(ShowResult)> onFinish) {
        auto& e = Engine::Current();
        // Set before anyone is told, so a listener that tries to show the placement again from its
        // start callback is refused.
        placements[placement].showing = true;
        e.journal.Add("ad.fallback." + placement + ".show");
        for (auto* l : std::vector<FallbackListener*>(listeners)) l->OnFallbackDidStart(placement);
        // The closure may hold `this` because the simulation owns the queue. The outcome is read
        // from the settings when the video ends, and failure wins over skipping.
        After(AdNetworkSettings::showFrames, [this, placement, onFinish = std::move(onFinish)] {
            ShowResult r = AdNetworkSettings::failVideo   ? ShowResult::Failed
                           : AdNetworkSettings::skipVideo ? ShowResult::Skipped
                                                          : ShowResult::Finished;
            auto& p = placements[placement];
            p.showing = false;
            p.announced = false;
            // Emptied before the callbacks run, so they find it unready unless the load time is 0.
            // With the defaults, a show at frame 20 ends at 21 and refills at 24.
            p.readyAt = frame + static_cast<std::uint64_t>(AdNetworkSettings::loadFrames);
            Engine::Current().journal.Add("ad.fallback." + placement + "." + ShowResultName(r));
            if (onFinish) onFinish(r);
            for (auto* l : std::vector<FallbackListener*>(listeners)) l->OnFallbackDidFinish(placement, r);
        });
    }
};

// Creates the simulation on first use, so each engine gets its own state, which the engine then
// owns.
AdNetworkSim& Sim() {
    auto& e = Engine::Current();
    if (auto* s = e.system<AdNetworkSim>()) return *s;
    e.AddSystem(std::make_unique<AdNetworkSim>());
    return *e.system<AdNetworkSim>();
}

void Journal(const std::string& kind, const std::string& detail = {}) { Engine::Current().journal.Add(kind, detail); }

// The generated pictures of the simulated native ads. They live as long as the program, so a view still showing
// the picture of an ad that is gone keeps a valid texture.
Texture* NativeTexture(const std::string& name, const std::string& pattern, Color tint) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Texture>> textures;
    std::lock_guard lock(mutex);
    // The name alone is the key: a later call with the same name gets the first texture, whatever
    // pattern or tint it passes.
    auto& t = textures[name];
    if (!t) {
        t = std::make_unique<Texture>();
        t->name = name;
        t->pattern = pattern;
        t->tint = tint;
    }
    return t.get();
}

}  // namespace

const char* AdSizeName(AdSize s) {
    switch (s) {
        case AdSize::Banner: return "banner";
        case AdSize::SmartBanner: return "smartBanner";
        case AdSize::Leaderboard: return "leaderboard";
        case AdSize::IABBanner: return "iabBanner";
        case AdSize::MediumRectangle: return "mediumRectangle";
    }
    return "?";
}

const char* AdPositionName(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return "top";
        case AdPosition::Bottom: return "bottom";
        case AdPosition::Center: return "center";
        case AdPosition::TopRight: return "topRight";
        case AdPosition::TopLeft: return "topLeft";
        case AdPosition::BottomRight: return "bottomRight";
        case AdPosition::BottomLeft: return "bottomLeft";
        case AdPosition::Custom: return "custom";
    }
    return "?";
}

const char* ShowResultName(ShowResult r) {
    switch (r) {
        case ShowResult::Failed: return "fail";
        case ShowResult::Skipped: return "skip";
        case ShowResult::Finished: return "finish";
    }
    return "?";
}

// ---------------------------------------------------------------- primary

void PrimaryAds::SetiOSAppPauseOnBackground(bool on) { Sim().pauseOnBackground = on; }
void PrimaryAds::SetRequestConfiguration(const RequestConfiguration& config) { Sim().config = config; }
const RequestConfiguration& PrimaryAds::requestConfiguration() { return Sim().config; }

void PrimaryAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    Journal("ad.init");
    Sim().After(AdNetworkSettings::loadFrames, [cb = std::move(onComplete)] {
        if (cb) OnWorker([&] { cb(InitializationStatus{}); });
    });
}

void MainThreadDispatcher::Post(std::function<void()> work) {
    auto& s = Sim();
    std::lock_guard lock(s.postedMutex);
    // The stamp makes the work wait: posted in frame 7, even during its late step, it runs in the
    // late step of frame 8 at the earliest.
    s.posted.emplace_back(Engine::Current().time.frameCount, std::move(work));
}

// A second call does nothing. Clearing the events also releases what the handlers captured, and
// the flag makes answers still queued for this ad stop early.
void AdObject::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    events = {};
    Journal("ad." + format_ + ".destroy");
}

// An ad already loaded is given up here. `fail` is fixed at the call, so changing the settings
// while the answer is pending affects only later loads.
void AdObject::StartLoad(const AdRequest& request, bool fail) {
    request_ = request;
    loaded_ = false;
    Journal("ad." + format_ + ".load", adUnitId_);
    // Weak, so a queued answer does not keep an ad its owner has dropped. shared_from_this
    // requires the ad to be held by a shared_ptr already.
    std::weak_ptr<AdObject> self = shared_from_this();
    Sim().After(AdNetworkSettings::loadFrames, [self, fail] {
        auto ad = self.lock();
        if (!ad || ad->destroyed_) return;
        if (fail) {
            Journal("ad." + ad->format_ + ".failed");
            if (ad->events.failedToLoad) OnWorker([&] { ad->events.failedToLoad("No fill."); });
            return;
        }
        // Set before the event, so a handler that shows the ad at once finds it loaded.
        ad->loaded_ = true;
        Journal("ad." + ad->format_ + ".loaded");
        if (ad->events.loaded) OnWorker([&] { ad->events.loaded(); });
    });
}

// A loaded full-screen ad is used up by its show: it opens now and closes a few frames later.
void AdObject::ShowFullScreen(bool withReward, bool failShow) {
    if (!IsLoaded() || showing_) return;
    // Cleared ahead of the failure branch, so a failed show also spends the ad and another load is
    // needed.
    loaded_ = false;
    if (failShow) {
        Journal("ad." + format_ + ".showFailed");
        if (events.failedToShow) OnWorker([&] { events.failedToShow("The ad could not be shown."); });
        return;
    }
    showing_ = true;
    Journal("ad." + format_ + ".show", adUnitId_);
    if (events.opening) OnWorker([&] { events.opening(); });
    std::weak_ptr<AdObject> self = shared_from_this();
    Sim().After(AdNetworkSettings::showFrames, [self, withReward] {
        auto ad = self.lock();
        if (!ad) return;
        // Cleared for a destroyed ad too, which then gets neither reward nor close event.
        ad->showing_ = false;
        if (ad->destroyed_) return;
        if (withReward) {
            Journal("ad." + ad->format_ + ".reward");
            if (ad->events.earnedReward) OnWorker([&] { ad->events.earnedReward(Reward{"coins", 50}); });
        }
        Journal("ad." + ad->format_ + ".close");
        if (ad->events.closed) OnWorker([&] { ad->events.closed(); });
    });
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : AdObject("banner", std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest& request) { StartLoad(request, AdNetworkSettings::failBanner); }

// Showing does not depend on loading: the call marks the banner visible whether or not an answer
// has come.
void BannerView::Show() {
    if (destroyed_) return;
    visible_ = true;
    Journal("ad.banner.show", std::string(AdSizeName(size_)) + " " + AdPositionName(position_));
}

void BannerView::Hide() {
    if (destroyed_) return;
    visible_ = false;
    Journal("ad.banner.hide");
}

void InterstitialAd::LoadAd(const AdRequest& request) { StartLoad(request, AdNetworkSettings::failInterstitial); }
void InterstitialAd::Show() { ShowFullScreen(false, false); }

void RewardedAd::LoadAd(const AdRequest& request) { StartLoad(request, AdNetworkSettings::failRewarded); }
void RewardedAd::Show() { ShowFullScreen(true, AdNetworkSettings::failRewardedShow); }

void RewardedInterstitialAd::LoadAd(const std::string& adUnitId, const AdRequest& request, LoadCallback onComplete) {
    auto ad = std::make_shared<RewardedInterstitialAd>(adUnitId);
    ad->request_ = request;
    Journal("ad.rewardedInterstitial.load", adUnitId);
    bool fail = AdNetworkSettings::failRewardedInterstitial;
    // Held by a strong pointer, since nobody else has the ad until the callback receives it. If
    // the callback keeps no copy, the ad is freed afterwards.
    Sim().After(AdNetworkSettings::loadFrames, [ad, fail, cb = std::move(onComplete)] {
        if (fail) {
            Journal("ad.rewardedInterstitial.failed");
            if (cb) OnWorker([&] { cb(nullptr, "No fill."); });
            return;
        }
        ad->loaded_ = true;
        Journal("ad.rewardedInterstitial.loaded");
        if (cb) OnWorker([&] { cb(ad, {}); });
    });
}

// A show that comes too early or twice is reported through failedToPresent instead of being
// ignored. The queued answer holds a strong pointer, so reward and dismissal arrive even if the
// caller drops the ad.
void RewardedInterstitialAd::Show(std::function<void(const Reward&)> onReward) {
    if (!IsLoaded() || showing_) {
        if (failedToPresent) OnWorker([&] { failedToPresent("The ad is not ready."); });
        return;
    }
    loaded_ = false;
    showing_ = true;
    Journal("ad.rewardedInterstitial.show", adUnitId_);
    auto self = std::static_pointer_cast<RewardedInterstitialAd>(shared_from_this());
    Sim().After(AdNetworkSettings::showFrames, [self, onReward = std::move(onReward)] {
        self->showing_ = false;
        Journal("ad.rewardedInterstitial.reward");
        if (onReward) OnWorker([&] { onReward(Reward{"coins", 50}); });
        Journal("ad.rewardedInterstitial.close");
        if (self->dismissed) OnWorker([&] { self->dismissed(); });
    });
}

// ---------------------------------------------------------------- primary: native

NativeAd::NativeAd(std::string adUnitId, int serial) : adUnitId_(std::move(adUnitId)) {
    auto n = std::to_string(serial);
    headline_ = "Test native ad " + n;
    body_ = "A sample ad from the offline ad network.";
    callToAction_ = "Install";
    advertiser_ = "Sample Advertiser";
    icon_ = NativeTexture("sim-native-icon", "checker", Color{0.9f, 0.6f, 0.2f, 1});
    adChoices_ = NativeTexture("sim-native-adchoices", "solid", Color{0.3f, 0.7f, 0.9f, 1});
    images_ = {NativeTexture("sim-native-image", "stripes", Color{0.5f, 0.8f, 0.4f, 1})};
}

bool NativeAd::Register(GameObject* go, const std::string& role) {
    if (!go || go->destroyed()) return false;
    // Keeps objects and roles one to one: registering B as "icon" after A drops A, and giving B
    // another role later drops its "icon" entry.
    std::erase_if(views_, [&](const auto& v) { return v.first == go || v.second == role; });
    views_.emplace_back(go, role);
    // The ad's click handler on the object, and on its button when it has one.
    auto* view = go->GetComponent<NativeAdView>();
    if (!view) view = go->AddComponent<NativeAdView>();
    // Weak, so the view does not keep the ad alive; registering the object with another ad
    // redirects its clicks there.
    view->ad = weak_from_this();
    if (auto* button = go->GetComponent<Button>()) {
        // Registering an object again must not add a second binding, or one press would count as
        // two clicks.
        bool hooked = std::any_of(button->onClick.begin(), button->onClick.end(),
                                  [&](const Binding& b) { return b.target == go && b.op == "NativeAdClick"; });
        if (!hooked) button->onClick.push_back(Binding{go, "NativeAdClick"});
    }
    return true;
}

std::size_t NativeAd::RegisterImageGameObjects(const std::vector<GameObject*>& gos) {
    std::size_t n = 0;
    // The number rises only on success, so the roles have no gaps: for {a, null, b}, a becomes
    // "image0", b "image1", and the result is 2.
    for (auto* go : gos) n += Register(go, "image" + std::to_string(n)) ? 1 : 0;
    return n;
}

std::string NativeAd::RegisteredRole(const GameObject* go) const {
    for (auto& [view, role] : views_)
        if (view == go) return role;
    return {};
}

void NativeAd::PerformClick(const GameObject* go) {
    auto role = RegisteredRole(go);
    // An object whose role was taken over can still send its clicks here; it finds no role and
    // logs nothing.
    if (!role.empty()) Journal("ad.native.click", role);
}

void NativeAdView::Describe(TypeBuilder<NativeAdView>& t) { t.op("NativeAdClick", &NativeAdView::NativeAdClick); }

void NativeAdView::NativeAdClick() {
    if (auto a = ad.lock()) a->PerformClick(gameObject());
}

void AdLoader::LoadAd(const AdRequest& request) {
    request_ = request;
    Journal("ad.native.load", adUnitId_);
    // A loader that did not ask for the unified type fails as well, whatever the switch says.
    bool fail = AdNetworkSettings::failNative ||
                std::find(types_.begin(), types_.end(), NativeAdType::Unified) == types_.end();
    auto self = shared_from_this();  // kept alive until its answer
    Sim().After(AdNetworkSettings::loadFrames, [self, fail] {
        if (fail) {
            Journal("ad.native.failed");
            if (self->OnAdFailedToLoad) OnWorker([&] { self->OnAdFailedToLoad(self.get(), {"No fill."}); });
            return;
        }
        // Failed loads take no serial, so delivered ads are numbered 1, 2, 3 without gaps. The ad
        // lives on only if the handler keeps the pointer.
        auto ad = std::make_shared<NativeAd>(self->adUnitId_, ++Sim().nativeServed);
        Journal("ad.native.loaded");
        if (self->OnNativeAdLoaded) OnWorker([&] { self->OnNativeAdLoaded(self.get(), {ad}); });
    });
}

// ---------------------------------------------------------------- fallback

void ShowAdPlacementContent::Show() { Show(nullptr); }

void ShowAdPlacementContent::Show(std::function<void(ShowResult)> onFinish) {
    auto& s = Sim();
    // Checked again, since content obtained while ready may have been used up. The refusal reaches
    // the callback before Show returns; a played result comes later, from LateFrame.
    if (!s.ContentReady(placement_)) {
        if (onFinish) onFinish(ShowResult::Failed);
        return;
    }
    s.PlayVideo(placement_, std::move(onFinish));
}

bool FallbackAds::IsSupported() { return AdNetworkSettings::fallbackSupported; }
void FallbackAds::Initialize(const std::string& gameId, bool testMode) {
    auto& s = Sim();
    s.InitFallback(s.contentInit, gameId, testMode);
}
bool FallbackAds::IsReady(const std::string& placement) { return Sim().ContentReady(placement); }

// Gives null for an unknown name, a plain PlacementContent for a known placement that is not
// ready, and the showable kind otherwise.
std::shared_ptr<PlacementContent> FallbackAds::GetPlacementContent(const std::string& placement) {
    auto& s = Sim();
    if (!s.placements.count(placement)) return nullptr;
    if (!s.ContentReady(placement)) return std::make_shared<PlacementContent>();
    return std::make_shared<ShowAdPlacementContent>(placement);
}

void FallbackListenerAds::Initialize(const std::string& gameId, bool testMode) {
    auto& s = Sim();
    s.InitFallback(s.listenerInit, gameId, testMode);
}
bool FallbackListenerAds::IsReady() { return IsReady("video"); }
bool FallbackListenerAds::IsReady(const std::string& placement) { return Sim().ListenerReady(placement); }

void FallbackListenerAds::Show(const std::string& placement) {
    auto& s = Sim();
    if (!s.ListenerReady(placement)) {
        for (auto* l : std::vector<FallbackListener*>(s.listeners))
            l->OnFallbackDidError("Placement " + placement + " is not ready.");
        return;
    }
    s.PlayVideo(placement, nullptr);
}

// Listeners are not owned, so one has to be removed before it is deleted. Adding the same one
// twice still gives one call per event.
void FallbackListenerAds::AddListener(FallbackListener* l) {
    auto& v = Sim().listeners;
    if (std::find(v.begin(), v.end(), l) == v.end()) v.push_back(l);
}

// Looks the simulation up without creating it and accepts that there is no engine, so a listener
// can also remove itself during shutdown.
void FallbackListenerAds::RemoveListener(FallbackListener* l) {
    auto* e = Engine::CurrentOrNull();
    if (!e) return;
    if (auto* s = e->system<AdNetworkSim>()) std::erase(s->listeners, l);
}

const FallbackInit& FallbackContentInit() { return Sim().contentInit; }
const FallbackInit& FallbackListenerInit() { return Sim().listenerInit; }

}  // namespace ads
}  // namespace mg
