/*
 * Connects the game's ad calls to the primary and fallback networks of the current engine. Calls
 * go out through Primary() and Fallback(), which create the per-engine AdClients state on first
 * use and fill a missing network with the simulation, so UseNetworks belongs before the first ad
 * call. Answers come back through OnMain, which moves them to the main thread before they reach
 * the app's handlers or the fallback listeners. An ad object owns its network object, while the
 * callbacks given to that network hold the ad only weakly; two global lists keep rewarded
 * interstitials alive while they load and while they are on screen.
 */
#include "platform/ads/ads.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/ads/sim_network.h"
#include "platform/dispatch.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/ui/ui.h"

namespace mg {

// The settings are static members, hence shared fields: a component that sets one changes it for
// the whole process, and the value outlives the component until something writes it again or Reset
// runs.
void AdNetworkSettings::Describe(TypeBuilder<AdNetworkSettings>& t) {
    t.shared_field("latencyMin", &latencyMin)
        .shared_field("latencyMax", &latencyMax)
        .shared_field("fillRate", &fillRate)
        .shared_field("expiry", &expiry)
        .shared_field("offline", &offline)
        .shared_field("interstitialPacing", &interstitialPacing)
        .shared_field("videoLength", &videoLength)
        .shared_field("skippableAfter", &skippableAfter)
        .shared_field("timeout", &timeout)
        .shared_field("failBanner", &failBanner)
        .shared_field("failInterstitial", &failInterstitial)
        .shared_field("failRewarded", &failRewarded)
        .shared_field("failRewardedInterstitial", &failRewardedInterstitial)
        .shared_field("failNative", &failNative)
        .shared_field("failRewardedShow", &failRewardedShow)
        .shared_field("fallbackSupported", &fallbackSupported)
        .shared_field("fallbackNoFill", &fallbackNoFill)
        .shared_field("skipVideo", &skipVideo)
        .shared_field("failVideo", &failVideo);
}

// Repeats the initialisers in the class by hand, so a default changed there must be changed here
// too, and a new setting needs a line in both.
void AdNetworkSettings::Reset() {
    latencyMin = 0.05f;
    latencyMax = 0.3f;
    fillRate = 1;
    expiry = 3600;
    offline = false;
    interstitialPacing = 120;
    videoLength = 15;
    skippableAfter = 5;
    timeout = 10;
    failBanner = failInterstitial = failRewarded = failRewardedInterstitial = failNative = failRewardedShow = false;
    fallbackSupported = true;
    fallbackNoFill = skipVideo = failVideo = false;
}

namespace ads {

// The switch has no default, so a compiler that warns about unhandled enumerators points out a
// newly added size. The name functions below are built the same way.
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

const char* AdFormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewardedInterstitial";
        case AdFormat::Native: return "native";
    }
    return "?";
}

const char* LoadErrorText(LoadError e) {
    switch (e) {
        case LoadError::NoFill: return "No fill.";
        case LoadError::Timeout: return "Timeout.";
        case LoadError::NetworkError: return "Network error.";
        case LoadError::InvalidRequest: return "Invalid request.";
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

namespace {

// The queue of the engine whose game the ad clients serve, for posts from threads that must not look at which
// engine is current.
std::atomic<CallbackQueue*> g_mainQueue{nullptr};

// The client layer's state for one engine: the chosen networks and the fallback listeners.
class AdClients : public EngineSystem {
public:
    // Publishes the queue as soon as the state exists, so that MainThreadDispatcher::Post can find
    // it from any thread. With several engines in one process, the state created last wins.
    explicit AdClients(Engine& e) : queue(&e.callbacks) { g_mainQueue = queue; }
    ~AdClients() override {
        // The networks (and their threads) go first; then no post may look for this engine's queue.
        primary.reset();
        fallback.reset();
        // The pointer is cleared only if it is still this engine's; a newer engine's queue stays
        // in place. The exchange needs a local copy because on a mismatch it writes the value it
        // found into its first argument.
        CallbackQueue* mine = queue;
        g_mainQueue.compare_exchange_strong(mine, nullptr);
    }
    // Belongs to the engine, not to this object.
    CallbackQueue* queue;
    std::unique_ptr<PrimaryNetwork> primary;
    std::unique_ptr<FallbackNetwork> fallback;
    // Not owned. A listener has to be removed before it is destroyed.
    std::vector<FallbackListener*> listeners;
    // Whether the present fallback network already has our ready listener; cleared when the
    // networks are replaced.
    bool readyHooked = false;
};

void Listen(AdClients& c);

// The way in for nearly all calls of this layer: finds or creates the current engine's state, so
// even a harmless query can create the networks.
AdClients& Clients() {
    auto& e = Engine::Current();
    auto* c = e.system<AdClients>();
    if (!c) {
        e.AddSystem(std::make_unique<AdClients>(e));
        c = e.system<AdClients>();
    }
    // Each slot is filled on its own. With a primary network given and a null fallback, the
    // simulated pair is made, its fallback half is used and its primary half is dropped.
    if (!c->primary || !c->fallback) {  // nothing chosen at start-up: the simulation
        auto sim = MakeSimNetworks(e);
        if (!c->primary) c->primary = std::move(sim.first);
        if (!c->fallback) c->fallback = std::move(sim.second);
    }
    // Repeated on each call, which costs only a flag test, so that a fallback network put in later
    // by UseNetworks gets its ready listener too.
    Listen(*c);
    return *c;
}

// Wraps a callback for a network: whatever thread calls it, `fn` runs on the main thread (at once when called
// there, else at the next drain of the callback queue).
template <class... A, class F> std::function<void(A...)> OnMain(F fn) {
    // The queue is chosen when the callback is wrapped, not when it fires: wrap on the main thread
    // while the right engine is current, and the network's threads need not ask for the engine.
    CallbackQueue* q = &Engine::Current().callbacks;
    return [q, fn = std::move(fn)](A... args) {
        // While the queue is delivering, a call on the main thread is posted as well, so it runs
        // after the callback in progress and not nested inside it.
        if (q->OnMainThread() && !q->Delivering()) {
            fn(args...);
            return;
        }
        // The capture copies the arguments even where they are declared as references, so a
        // network may pass a temporary string or reward that is gone by the time the queue is
        // drained.
        q->Post([fn, args...] { fn(args...); });
    };
}

// Hands out a copy, so a listener may add or remove listeners during a round without upsetting the
// loop over it. It creates nothing: with no engine or no ad state the list is empty.
std::vector<FallbackListener*> ListenersNow() {
    auto* e = Engine::CurrentOrNull();
    auto* c = e ? e->system<AdClients>() : nullptr;
    return c ? c->listeners : std::vector<FallbackListener*>{};
}

void Listen(AdClients& c) {
    if (c.readyHooked || !c.fallback) return;
    // Set before the network gets the listener: if the network reports a ready placement at once,
    // the callback calls Fallback(), which comes back here and must find the work done.
    c.readyHooked = true;
    c.fallback->SetReadyListener(OnMain<const std::string&>([](const std::string& placement) {
        // Readiness is passed on only after the listener interface was initialised; a game that
        // initialised just the placement-content interface does not set off OnFallbackReady.
        if (!Fallback().init(FallbackInterface::Listener).done) return;
        for (auto* l : ListenersNow()) l->OnFallbackReady(placement);
    }));
}

// Plays a fallback placement; `onFinish` (main thread) and then the listeners hear the result.
void PlayFallback(const std::string& placement, std::function<void(ShowResult)> onFinish) {
    // Both fallback interfaces play through here, so listeners also hear the start and finish of a
    // video shown as placement content.
    Fallback().Show(
        placement, OnMain<>([placement] {
            for (auto* l : ListenersNow()) l->OnFallbackDidStart(placement);
        }),
        OnMain<ShowResult>([placement, onFinish = std::move(onFinish)](ShowResult r) {
            // The caller's own handler runs first, and the listener list is read after it, so a
            // listener added by that handler still hears this result.
            if (onFinish) onFinish(r);
            for (auto* l : ListenersNow()) l->OnFallbackDidFinish(placement, r);
        }));
}

}  // namespace

// Works on the given engine, which need not be the current one. The old networks are destroyed by
// the assignments, registered listeners stay, and a null network is replaced by the simulated one
// at the next ad call.
void UseNetworks(Engine& engine, std::unique_ptr<PrimaryNetwork> primary, std::unique_ptr<FallbackNetwork> fallback) {
    auto* c = engine.system<AdClients>();
    if (!c) {
        engine.AddSystem(std::make_unique<AdClients>(engine));
        c = engine.system<AdClients>();
    }
    c->primary = std::move(primary);
    c->fallback = std::move(fallback);
    // The new fallback network gets its listener at the next Clients() call rather than here,
    // because OnMain takes the queue of the current engine, which may be a different one.
    c->readyHooked = false;
}

// The reference is good only until UseNetworks replaces the network or the engine's ad state goes,
// so fetch it anew for each call instead of storing it.
PrimaryNetwork& Primary() { return *Clients().primary; }
FallbackNetwork& Fallback() { return *Clients().fallback; }

// ---------------------------------------------------------------- primary

void PrimaryAds::SetiOSAppPauseOnBackground(bool on) { Primary().SetiOSAppPauseOnBackground(on); }
// These settings go straight to the network and no copy is kept here, so a network put in later by
// UseNetworks is not told about them.
void PrimaryAds::SetRequestConfiguration(const RequestConfiguration& config) {
    Primary().SetRequestConfiguration(config);
}
const RequestConfiguration& PrimaryAds::requestConfiguration() { return Primary().requestConfiguration(); }
void PrimaryAds::SetAppUnits(std::vector<std::string> units) { Primary().SetAppUnits(std::move(units)); }
void PrimaryAds::SetUnitReward(const Reward& reward) { Primary().SetUnitReward(reward); }

// The network only reports that it is done; the status is an empty value made here. A null
// callback is accepted.
void PrimaryAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    Primary().Initialize(OnMain<>([cb = std::move(onComplete)] {
        if (cb) cb(InitializationStatus{});
    }));
}

void MainThreadDispatcher::Post(std::function<void()> work) {
    CallbackQueue* q = g_mainQueue.load();
    if (!q) q = &Engine::Current().callbacks;  // before any ad client: only the main thread gets here
    // Posted work waits for the next frame's drain, even when posted on the main thread.
    q->Post(std::move(work));
}

// False before the first load and after Destroy. Otherwise the network answers at the time of
// asking, so a loaded ad can stop being loaded by itself, as when it expires.
bool AdObject::IsLoaded() const { return !destroyed_ && net_ && net_->IsLoaded(); }

// May be called repeatedly. The flag goes up first, so an event that the network raises while
// destroying its object, or one already waiting in the queue, finds a destroyed ad and is dropped.
void AdObject::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    // Releases whatever the handlers captured; a handler holding a shared pointer to its own ad
    // would otherwise keep the ad alive.
    events = {};
    if (net_) net_->Destroy();
}

// The ad must already be owned by a shared_ptr. Otherwise the weak pointer is empty and each of
// these relays silently does nothing.
NetworkEvents AdObject::Relays() {
    std::weak_ptr<AdObject> weak = weak_from_this();
    // The callback of the live, not destroyed object; copied out, since a callback may destroy the object.
    auto hook = [weak](auto AdEvents::*member) {
        auto ad = weak.lock();
        using F = std::remove_reference_t<decltype(ad->events.*member)>;
        // An empty function stands for "nothing to call", so the relays below need one test for a
        // freed ad, a destroyed ad and a handler the app left unset.
        if (!ad || ad->destroyed_) return F{};
        return F(ad->events.*member);
    };
    // The handlers are looked up when an event is delivered, not now, so one that the app sets
    // after starting the load but before its answer is still called.
    NetworkEvents n;
    n.loaded = OnMain<>([hook] {
        if (auto f = hook(&AdEvents::loaded)) f();
    });
    n.failedToLoad = OnMain<const std::string&>([hook](const std::string& error) {
        if (auto f = hook(&AdEvents::failedToLoad)) f(error);
    });
    n.opening = OnMain<>([hook] {
        if (auto f = hook(&AdEvents::opening)) f();
    });
    n.failedToShow = OnMain<const std::string&>([hook](const std::string& error) {
        if (auto f = hook(&AdEvents::failedToShow)) f(error);
    });
    n.earnedReward = OnMain<const Reward&>([hook](const Reward& r) {
        if (auto f = hook(&AdEvents::earnedReward)) f(r);
    });
    n.closed = OnMain<>([hook] {
        if (auto f = hook(&AdEvents::closed)) f();
    });
    n.leavingApplication = OnMain<>([hook] {
        if (auto f = hook(&AdEvents::leavingApplication)) f();
    });
    return n;
}

void AdObject::StartLoad(const AdRequest& request, AdSize size, AdPosition position) {
    if (destroyed_) return;
    request_ = request;
    if (net_) net_->Destroy();  // a reload replaces the network's object
    // Only BannerView passes its own size and position; the full-screen formats send the defaults,
    // Banner and Top.
    LoadSpec spec{format_, adUnitId_, request, size, position};
    net_ = Primary().Load(spec, Relays());
}

// Size and position are fixed here and sent with each load, so moving or resizing a banner takes a
// new view.
BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : AdObject(AdFormat::Banner, std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest& request) { StartLoad(request, size_, position_); }

// visible_ records what the app last asked for, not what is on screen: it is set even when there
// is no network object yet.
void BannerView::Show() {
    if (destroyed_) return;
    visible_ = true;
    if (net_) net_->Show();
}

void BannerView::Hide() {
    if (destroyed_) return;
    visible_ = false;
    if (net_) net_->Hide();
}

void InterstitialAd::LoadAd(const AdRequest& request) { StartLoad(request); }
// A loaded ad implies a network object, so net_ needs no test. When the ad is not loaded nothing
// happens and no event is raised; callers that care ask IsLoaded first.
void InterstitialAd::Show() {
    if (IsLoaded()) net_->Show();
}

void RewardedAd::LoadAd(const AdRequest& request) { StartLoad(request); }
void RewardedAd::Show() {
    if (IsLoaded()) net_->Show();
}

namespace {

// Rewarded interstitials waiting for the answer to their load. Until it comes an ad belongs to nobody else, so it
// is kept here: the load's callbacks live inside the ad (in its network object) and must not own it, or ad and
// callbacks would hold each other and a load still pending when the game ends would never be freed.
std::mutex g_pendingMutex;
// g_pendingMutex guards this list and g_presenting. Both are global to the process, not kept per
// engine.
std::vector<std::shared_ptr<RewardedInterstitialAd>> g_pending;

// Rewarded interstitials on screen, kept the same way until their close or failure to show has reached the app: the
// reward and the dismissal must arrive even when the app let go of the ad meanwhile (a second show of the used ad,
// within a frame of its close, fails to present and drops the app's handle).
std::vector<std::shared_ptr<RewardedInterstitialAd>> g_presenting;

// Removes the ad from the list and hands over the list's ownership, or returns null when it is not
// there, as on a second answer to one load.
std::shared_ptr<RewardedInterstitialAd> TakeFrom(std::vector<std::shared_ptr<RewardedInterstitialAd>>& list,
                                                 const std::weak_ptr<RewardedInterstitialAd>& ad) {
    std::lock_guard<std::mutex> lock(g_pendingMutex);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (!ad.owner_before(*it) && !it->owner_before(ad)) {  // the same ad, not one at the same address
            // Moved out before the erase, so that if this was the last owner, the ad is freed in
            // the caller after the lock is released. Its handlers' captures may run app code that
            // starts another load, which takes the same mutex.
            auto taken = std::move(*it);
            list.erase(it);
            return taken;
        }
    }
    return nullptr;
}

std::shared_ptr<RewardedInterstitialAd> TakePending(const std::weak_ptr<RewardedInterstitialAd>& ad) {
    return TakeFrom(g_pending, ad);
}

}  // namespace

void RewardedInterstitialAd::LoadAd(const std::string& adUnitId, const AdRequest& request, LoadCallback onComplete) {
    auto ad = std::make_shared<RewardedInterstitialAd>(adUnitId);
    ad->request_ = request;
    std::weak_ptr<RewardedInterstitialAd> weak = ad;
    // Until its answer the pending list keeps the ad alive; then it belongs to whoever took it.
    {
        std::lock_guard<std::mutex> lock(g_pendingMutex);
        // Listed before the network is asked, so that an answer given during the Load call already
        // finds the ad.
        g_pending.push_back(ad);
    }
    NetworkEvents n;
    n.loaded = OnMain<>([weak, onComplete] {
        // The ad passes from the list to this local pointer. If the app's callback does not keep
        // the one it receives, the ad is freed when this callback ends.
        auto self = TakePending(weak);
        if (self && onComplete) onComplete(self, {});
    });
    n.failedToLoad = OnMain<const std::string&>([weak, onComplete](const std::string& error) {
        // The returned pointer is dropped on purpose: a failed ad is let go, and the app gets null
        // with the error text.
        TakePending(weak);
        if (onComplete) onComplete(nullptr, error);
    });
    n.earnedReward = OnMain<const Reward&>([weak](const Reward& r) {
        auto self = weak.lock();
        if (!self || self->destroyed_) return;
        // Called through a copy, since the app may show the ad again from inside the callback,
        // which can replace onReward_.
        if (auto f = self->onReward_) f(r);
    });
    n.closed = OnMain<>([weak] {
        // Holds the ad until `dismissed` has returned; the presenting list may have been its last
        // owner. The failure callback below does the same.
        auto self = weak.lock();
        if (!self) return;
        TakeFrom(g_presenting, weak);  // done presenting: held only by the app from now on
        // Checked only after the ad has left the presenting list, so that an ad destroyed while on
        // screen does not stay in it.
        if (self->destroyed_) return;
        if (auto f = self->dismissed) f();
    });
    n.failedToShow = OnMain<const std::string&>([weak](const std::string& error) {
        auto self = weak.lock();
        if (!self) return;
        TakeFrom(g_presenting, weak);
        if (self->destroyed_) return;
        if (auto f = self->failedToPresent) f(error);
    });
    // This format does not use Relays or `events`: the app hears through the load callback, the
    // reward callback, `dismissed` and `failedToPresent`.
    ad->net_ = Primary().Load({AdFormat::RewardedInterstitial, adUnitId, request}, std::move(n));
}

void RewardedInterstitialAd::Show(std::function<void(const Reward&)> onReward) {
    if (!IsLoaded()) {
        if (failedToPresent) {
            // Copied because the handler may replace failedToPresent or drop the last handle to
            // the ad while it runs.
            auto f = failedToPresent;
            f("The ad is not ready.");
        }
        return;
    }
    // The reward callback and the presenting entry are both in place before the network shows the
    // ad, because it may report a reward or a failure from within its Show call.
    onReward_ = std::move(onReward);
    {
        std::lock_guard<std::mutex> lock(g_pendingMutex);
        g_presenting.push_back(std::static_pointer_cast<RewardedInterstitialAd>(shared_from_this()));
    }
    net_->Show();
}

// ---------------------------------------------------------------- primary: native

NativeAd::NativeAd(std::string adUnitId, NativeAssets assets)
    : adUnitId_(std::move(adUnitId)), assets_(std::move(assets)) {}

// Ties one object to one role of this ad. A null or destroyed object is refused and leaves the
// existing registrations alone.
bool NativeAd::Register(GameObject* go, const std::string& role) {
    if (!go || go->destroyed()) return false;
    // Keeps objects and roles one to one and clears out freed views. If A is the icon and B is
    // then registered as the icon, A is dropped; registering B as the headline afterwards leaves
    // the icon role empty.
    std::erase_if(views_, [&](const auto& v) { return !v.first || v.first == go || v.second == role; });
    views_.emplace_back(go, role);
    // The ad's click handler on the object, and on its button when it has one.
    auto* view = go->GetComponent<NativeAdView>();
    // An existing component is reused, so an object that showed an earlier ad now reports its taps
    // to this one. The component holds the ad weakly and does not keep it alive.
    if (!view) view = go->AddComponent<NativeAdView>();
    view->ad = weak_from_this();
    if (auto* button = go->GetComponent<Button>()) {
        // Registering the same object again must not add a second binding, or one tap would count
        // as two clicks.
        bool hooked = std::any_of(button->onClick.begin(), button->onClick.end(),
                                  [&](const Binding& b) { return b.target == go && b.op == "NativeAdClick"; });
        if (!hooked) button->onClick.push_back(Binding{go, "NativeAdClick"});
    }
    return true;
}

std::size_t NativeAd::RegisterImageGameObjects(const std::vector<GameObject*>& gos) {
    std::size_t n = 0;
    // The number grows only on success, so roles have no gaps: for {A, null, B}, A becomes image0,
    // the null is refused, B becomes image1, and the result is 2.
    for (auto* go : gos) n += Register(go, "image" + std::to_string(n)) ? 1 : 0;
    return n;
}

std::string NativeAd::RegisteredRole(const GameObject* go) const {
    // The null test matters because a freed view also reads as null and would otherwise match a
    // null argument.
    for (auto& [view, role] : views_)
        if (go && view == go) return role;
    return {};
}

// An object that lost its role keeps its click binding, but its role is now empty, so its taps end
// here. A registered view's click is journalled even when the ad has no link to open.
void NativeAd::PerformClick(const GameObject* go) {
    auto role = RegisteredRole(go);
    if (role.empty()) return;
    auto& e = Engine::Current();
    e.journal.Add("ad.native.click", role);
    if (!assets_.clickUrl.empty()) e.device.OpenURL(assets_.clickUrl);
}

// The operation name must stay the same as in the binding that NativeAd::Register puts on the
// button.
void NativeAdView::Describe(TypeBuilder<NativeAdView>& t) { t.op("NativeAdClick", &NativeAdView::NativeAdClick); }

void NativeAdView::NativeAdClick() {
    if (auto a = ad.lock()) a->PerformClick(gameObject());
}

void AdLoader::LoadAd(const AdRequest& request) {
    request_ = request;
    auto self = shared_from_this();  // kept alive until its answer
    // Refused without asking the network. The error is posted, so the handler runs at a later
    // drain and not inside LoadAd, and the captured pointer keeps the loader alive until then.
    if (std::find(types_.begin(), types_.end(), NativeAdType::Unified) == types_.end()) {
        MainThreadDispatcher::Post([self] {
            if (auto f = self->OnAdFailedToLoad) f(self.get(), {LoadErrorText(LoadError::InvalidRequest)});
        });
        return;
    }
    NetworkEvents n;
    n.nativeLoaded = OnMain<const NativeAssets&>([self](const NativeAssets& assets) {
        // The ad takes its own copy of the assets. Nothing here holds it after the handler
        // returns, so the app must store the pointer to keep the ad and its clicks working.
        auto ad = std::make_shared<NativeAd>(self->adUnitId_, assets);
        if (auto f = self->OnNativeAdLoaded) f(self.get(), {ad});
    });
    n.failedToLoad = OnMain<const std::string&>([self](const std::string& error) {
        if (auto f = self->OnAdFailedToLoad) f(self.get(), {error});
    });
    Primary().Load({AdFormat::Native, adUnitId_, request}, std::move(n));
}

// ---------------------------------------------------------------- fallback

void ShowAdPlacementContent::Show() { Show(nullptr); }

// Readiness is asked again, since the content may have been handed out a while ago. If it has
// passed, onFinish gets Failed before this call returns, and the listeners hear nothing.
void ShowAdPlacementContent::Show(std::function<void(ShowResult)> onFinish) {
    if (!Fallback().IsReady(FallbackInterface::Content, placement_)) {
        if (onFinish) onFinish(ShowResult::Failed);
        return;
    }
    PlayFallback(placement_, std::move(onFinish));
}

bool FallbackAds::IsSupported() { return Fallback().IsSupported(); }
void FallbackAds::Initialize(const std::string& gameId, bool testMode) {
    Fallback().Initialize(FallbackInterface::Content, gameId, testMode);
}
bool FallbackAds::IsReady(const std::string& placement) {
    return Fallback().IsReady(FallbackInterface::Content, placement);
}

// The caller tells the outcomes apart by type: only ShowAdPlacementContent has Show, so a plain
// PlacementContent means "known, but not now".
std::shared_ptr<PlacementContent> FallbackAds::GetPlacementContent(const std::string& placement) {
    auto& net = Fallback();
    if (!net.Knows(placement)) return nullptr;
    if (!net.IsReady(FallbackInterface::Content, placement)) return std::make_shared<PlacementContent>();
    return std::make_shared<ShowAdPlacementContent>(placement);
}

void FallbackListenerAds::Initialize(const std::string& gameId, bool testMode) {
    Fallback().Initialize(FallbackInterface::Listener, gameId, testMode);
}
bool FallbackListenerAds::IsReady() { return IsReady("video"); }
bool FallbackListenerAds::IsReady(const std::string& placement) {
    return Fallback().IsReady(FallbackInterface::Listener, placement);
}

// When the placement is not ready, the listeners get the error during this call, with no start or
// finish event. Otherwise the result reaches them alone, as there is no finish callback.
void FallbackListenerAds::Show(const std::string& placement) {
    if (!IsReady(placement)) {
        for (auto* l : ListenersNow()) l->OnFallbackDidError("Placement " + placement + " is not ready.");
        return;
    }
    PlayFallback(placement, nullptr);
}

// Adding a listener twice has no effect, so it hears each event once.
void FallbackListenerAds::AddListener(FallbackListener* l) {
    auto& v = Clients().listeners;
    if (std::find(v.begin(), v.end(), l) == v.end()) v.push_back(l);
}

// Avoids Clients() so that a listener can be removed during shutdown, with the engine or the ad
// state already gone, without creating networks just for that.
void FallbackListenerAds::RemoveListener(FallbackListener* l) {
    auto* e = Engine::CurrentOrNull();
    if (!e) return;
    if (auto* c = e->system<AdClients>()) std::erase(c->listeners, l);
}

const FallbackInit& FallbackContentInit() { return Fallback().init(FallbackInterface::Content); }
const FallbackInit& FallbackListenerInit() { return Fallback().init(FallbackInterface::Listener); }

}  // namespace ads
}  // namespace mg
