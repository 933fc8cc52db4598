#include "platform/ads/sim_network.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "platform/ads/ad_screen.h"
#include "platform/ads/ads.h"
#include "platform/assets.h"
#include "platform/dispatch.h"
#include "platform/engine.h"
#include "platform/random.h"

namespace mg::ads {
namespace {

using Ticket = CallbackQueue::Ticket;

#if MG_THREADS
// A long-lived thread on which a simulated network answers. Each job is delivered into the place booked for it in
// the callback queue; the job itself only calls the network's callbacks, which the client layer posts.
class Worker {
public:
    explicit Worker(CallbackQueue& queue) : queue_(queue), thread_([this] { Run(); }) {}
    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();  // every job still waiting is delivered first
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Deliver(Ticket ticket, std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.emplace_back(ticket, std::move(job));
        }
        wake_.notify_one();
    }

private:
    void Run() {
        // The thread's own timing, deliberately unrelated to the frames and to the game's seed.
        std::minstd_rand jitter(std::random_device{}());
        for (;;) {
            std::pair<Ticket, std::function<void()>> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(jitter() % 300));
            CallbackQueue::Delivery delivery(queue_, job.first);
            job.second();
            job.second = nullptr;  // what the job held goes inside the delivery
        }
    }

    CallbackQueue& queue_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<Ticket, std::function<void()>>> jobs_;
    bool stop_ = false;
    std::thread thread_;  // last: starts once the rest is ready
};
#else
// A build without threads (the browser's): the network answers from a pump on the main thread instead. Each job
// waits in line and is run by the next drain of the callback queue, before the drain reaches the booked places, so
// every answer still lands in the place booked for it and in the same frame as with a thread of its own.
class Worker {
public:
    explicit Worker(CallbackQueue& queue) : queue_(queue), line_(std::make_shared<Line>()) {}
    ~Worker() {
        // As the thread does, every job still waiting is delivered first.
        while (RunOne(queue_, *line_)) {}
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Deliver(Ticket ticket, std::function<void()> job) {
        line_->emplace_back(ticket, std::move(job));
        CallbackQueue& queue = queue_;
        queue.Post([&queue, line = line_] { RunOne(queue, *line); });
    }

private:
    using Line = std::deque<std::pair<Ticket, std::function<void()>>>;
    static bool RunOne(CallbackQueue& queue, Line& line) {
        if (line.empty()) return false;
        auto job = std::move(line.front());
        line.pop_front();
        CallbackQueue::Delivery delivery(queue, job.first);
        job.second();
        job.second = nullptr;  // what the job held goes inside the delivery
        return true;
    }

    CallbackQueue& queue_;
    std::shared_ptr<Line> line_;
};
#endif

// What both simulated networks share, on the main thread: the engine, the clock and pacing of non-rewarded
// full-screen ads. Pacing covers both networks and every placement that asks (pause, clear, fail, the menu's
// launch and its "More games"): from the show of one such ad until `interstitialPacing` seconds after it has
// closed, neither network offers another, so the player gets that much game between two of them.
struct SimCore {
    explicit SimCore(Engine& e) : engine(e) {}
    Engine& engine;
    double pacedUntil = -1;

    double now() const { return engine.time.unscaledTime; }
    void Journal(const std::string& kind, const std::string& detail = {}) { engine.journal.Add(kind, detail); }
    bool Paced() const { return AdNetworkSettings::interstitialPacing > 0 && now() < pacedUntil; }
    void Pace() { pacedUntil = now() + AdNetworkSettings::interstitialPacing; }
    AdScreen& screen() { return AdScreen::Of(engine); }
};

// One network's seeded answers and its worker.
class Answers {
public:
    Answers(SimCore& core, std::uint64_t salt)
        : core_(core), rng_(core.engine.device.seed() * 0x9E3779B97F4A7C15ull + salt), worker_(core.engine.callbacks) {}

    // A latency with seeded jitter, in seconds.
    float Latency() {
        float lo = std::max(0.0f, AdNetworkSettings::latencyMin);
        float hi = std::max(lo, AdNetworkSettings::latencyMax);
        return lo + (hi - lo) * Uniform();
    }
    // Whether a request is filled, by the fill rate.
    bool Fills() { return Uniform() < AdNetworkSettings::fillRate; }
    // Books `job` for `delay` seconds from now; the worker runs it, its callbacks reach the game then.
    void After(float delay, std::function<void()> job) {
        Ticket t = core_.engine.callbacks.Book(core_.now() + std::max(0.0f, delay));
        worker_.Deliver(t, std::move(job));
    }

private:
    float Uniform() { return rng_.Unit(); }
    SimCore& core_;
    Random rng_;
    Worker worker_;
};


bool IsTestId(const std::string& id) { return id.rfind("sim-test/", 0) == 0; }

// ---------------------------------------------------------------- the primary network

class SimPrimary;

class SimAd : public NetworkAd, public std::enable_shared_from_this<SimAd> {
public:
    SimAd(SimPrimary& net, const LoadSpec& spec, NetworkEvents events)
        : net_(net),
          format_(spec.format),
          unit_(spec.adUnitId),
          size_(spec.size),
          position_(spec.position),
          events_(std::move(events)) {}
    bool IsLoaded() const override;
    void Show() override;
    void Hide() override;
    void Destroy() override;

    std::string name() const { return AdFormatName(format_); }
    SimPrimary& net_;
    AdFormat format_;
    std::string unit_;
    AdSize size_;
    AdPosition position_;
    NetworkEvents events_;
    bool loaded_ = false, showing_ = false, destroyed_ = false;
    bool visible_ = false;  // banners: shown by the app, on screen once loaded
    void PutOnScreen();
    double loadedAt_ = 0;
};

class SimPrimary : public PrimaryNetwork {
public:
    SimPrimary(std::shared_ptr<SimCore> core) : core_(std::move(core)), answers_(*core_, 1) {}
    // The app's ad objects may hold on to their network object past the network (callbacks that hold the app's
    // object in turn): those callbacks go with the network.
    ~SimPrimary() override {
        for (auto& weak : ads_)
            if (auto ad = weak.lock()) ad->events_ = {};
    }

    void SetiOSAppPauseOnBackground(bool on) override { pauseOnBackground_ = on; }
    void SetRequestConfiguration(const RequestConfiguration& config) override { config_ = config; }
    const RequestConfiguration& requestConfiguration() const override { return config_; }
    void SetAppUnits(std::vector<std::string> units) override { units_ = std::move(units); }
    void SetUnitReward(const Reward& reward) override { reward_ = reward; }

    void Initialize(std::function<void()> onComplete) override {
        core_->Journal("ad.init");
        answers_.After(answers_.Latency(), [onComplete] {
            if (onComplete) onComplete();
        });
    }

    std::shared_ptr<NetworkAd> Load(const LoadSpec& spec, NetworkEvents events) override {
        auto ad = std::make_shared<SimAd>(*this, spec, events);
        std::erase_if(ads_, [](const std::weak_ptr<SimAd>& w) { return w.expired(); });
        ads_.push_back(ad);
        core_->Journal("ad." + ad->name() + ".load", spec.adUnitId);
        // Decided now, on the main thread, in the same order every run.
        float latency = answers_.Latency();
        const bool fills = answers_.Fills();
        std::optional<LoadError> error;
        if (AdNetworkSettings::offline) error = LoadError::NetworkError;
        else if (!KnownUnit(spec.adUnitId)) error = LoadError::InvalidRequest;
        else if (FormatFails(spec.format)) error = LoadError::NoFill;
        else if (latency >= AdNetworkSettings::timeout) error = LoadError::Timeout, latency = AdNetworkSettings::timeout;
        else if (!fills) error = LoadError::NoFill;
        NativeAssets assets;
        if (spec.format == AdFormat::Native && !error) assets = MakeNative(++nativeServed_);

        // The answer keeps the ad alive until it has come (a native ad's loader holds on to nothing).
        CallbackQueue* queue = &core_->engine.callbacks;
        answers_.After(latency, [queue, ad, error, assets, events] {
            // On the worker: the network's own bookkeeping goes to the main thread first, then the callbacks.
            queue->Post([self = ad, error] {
                if (self->destroyed_) return;
                if (error) {
                    self->net_.core_->Journal("ad." + self->name() + ".failed", LoadErrorText(*error));
                    return;
                }
                self->loaded_ = true;
                self->loadedAt_ = self->net_.core_->now();
                self->net_.core_->Journal("ad." + self->name() + ".loaded");
                self->PutOnScreen();
            });
            if (error) {
                if (events.failedToLoad) events.failedToLoad(LoadErrorText(*error));
            } else if (events.nativeLoaded) {
                events.nativeLoaded(assets);
            } else if (events.loaded) {
                events.loaded();
            }
        });
        // A native ad is done with its answer; the others keep their callbacks for their show.
        if (spec.format == AdFormat::Native) ad->events_ = {};
        return ad;
    }

    bool KnownUnit(const std::string& id) const {
        return id.empty() || IsTestId(id) || std::find(units_.begin(), units_.end(), id) != units_.end();
    }
    static bool FormatFails(AdFormat f) {
        switch (f) {
            case AdFormat::Banner: return AdNetworkSettings::failBanner;
            case AdFormat::Interstitial: return AdNetworkSettings::failInterstitial;
            case AdFormat::Rewarded: return AdNetworkSettings::failRewarded;
            case AdFormat::RewardedInterstitial: return AdNetworkSettings::failRewardedInterstitial;
            case AdFormat::Native: return AdNetworkSettings::failNative;
        }
        return false;
    }
    static NativeAssets MakeNative(int serial) {
        NativeAssets a;
        auto n = std::to_string(serial);
        a.headline = "Test native ad " + n;
        a.body = "A simulated test ad: nothing to buy.";
        a.callToAction = "Install";
        a.advertiser = "Sample Advertiser";
        a.clickUrl = "https://ads.example.com/click?ad=" + n;
        a.icon = SimulatedPicture("sim-native-icon", "checker", Color{0.9f, 0.6f, 0.2f, 1});
        a.adChoices = SimulatedPicture("sim-native-adchoices", "solid", Color{0.3f, 0.7f, 0.9f, 1});
        a.images = {SimulatedPicture("sim-native-image", "stripes", Color{0.5f, 0.8f, 0.4f, 1})};
        return a;
    }

    std::shared_ptr<SimCore> core_;
    Answers answers_;
    RequestConfiguration config_;
    std::vector<std::string> units_;
    std::vector<std::weak_ptr<SimAd>> ads_;
    bool pauseOnBackground_ = false;
    int nativeServed_ = 0;
    Reward reward_;  // what a rewarded unit pays, as the app set it up  // native ads delivered so far: each one gets its own made-up assets
};

bool SimAd::IsLoaded() const {
    if (!loaded_ || destroyed_ || showing_) return false;
    auto& core = *net_.core_;
    if (core.now() >= loadedAt_ + AdNetworkSettings::expiry) return false;
    if (format_ == AdFormat::Banner) return true;
    // One full-screen ad at a time; a non-rewarded one only once per pacing interval.
    if (core.screen().busy()) return false;
    return !(format_ == AdFormat::Interstitial && core.Paced());
}

void SimAd::Show() {
    auto& core = *net_.core_;
    if (format_ == AdFormat::Banner) {
        if (destroyed_) return;
        core.Journal("ad.banner.show", std::string(AdSizeName(size_)) + " " + AdPositionName(position_));
        visible_ = true;
        PutOnScreen();
        return;
    }
    if (!IsLoaded()) return;
    loaded_ = false;  // a show uses the ad up
    NetworkEvents events = events_;
    if (format_ == AdFormat::Rewarded && AdNetworkSettings::failRewardedShow) {
        core.Journal("ad." + name() + ".showFailed");
        net_.answers_.After(0, [events] {
            if (events.failedToShow) events.failedToShow("The ad could not be shown.");
        });
        return;
    }
    const bool rewarded = format_ != AdFormat::Interstitial;
    showing_ = true;
    core.Journal("ad." + name() + ".show", unit_);
    if (!rewarded) core.Pace();
    net_.answers_.After(0, [events] {
        if (events.opening) events.opening();
    });
    std::weak_ptr<SimAd> weak = shared_from_this();
    core.screen().Open({name(), rewarded, AdNetworkSettings::videoLength, AdNetworkSettings::skippableAfter,
                        [weak, rewarded](bool watchedToEnd) {
                            auto self = weak.lock();
                            if (!self) return;
                            self->showing_ = false;
                            auto& c = *self->net_.core_;
                            if (!rewarded) c.Pace();  // the interval counts from the end of the ad
                            if (self->destroyed_) return;
                            const bool pays = rewarded && watchedToEnd;
                            if (pays) c.Journal("ad." + self->name() + ".reward");
                            c.Journal("ad." + self->name() + ".close");
                            NetworkEvents ev = self->events_;
                            self->net_.answers_.After(0, [ev, pays, reward = self->net_.reward_] {
                                if (pays && ev.earnedReward) ev.earnedReward(reward);
                                if (ev.closed) ev.closed();
                            });
                        }});
}

// A visible, loaded banner goes on the ad screen; a tap on it opens the advertiser's page.
void SimAd::PutOnScreen() {
    if (format_ != AdFormat::Banner || !visible_ || !loaded_ || destroyed_) return;
    std::weak_ptr<SimAd> weak = shared_from_this();
    net_.core_->screen().ShowBanner(size_, position_, [weak] {
        auto self = weak.lock();
        if (!self || self->destroyed_) return;
        NetworkEvents ev = self->events_;
        self->net_.answers_.After(0, [ev] {
            if (ev.opening) ev.opening();
            if (ev.leavingApplication) ev.leavingApplication();
        });
        self->net_.core_->engine.device.OpenURL("https://ads.example.com/banner?unit=" + PercentEncode(self->unit_));
    });
}

void SimAd::Hide() {
    if (destroyed_ || format_ != AdFormat::Banner) return;
    net_.core_->Journal("ad.banner.hide");
    visible_ = false;
    net_.core_->screen().HideBanner();
}

void SimAd::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    loaded_ = false;
    events_ = {};
    net_.core_->Journal("ad." + name() + ".destroy");
    if (format_ == AdFormat::Banner && visible_) net_.core_->screen().HideBanner();
}

// ---------------------------------------------------------------- the fallback network

class SimFallback : public FallbackNetwork {
public:
    SimFallback(std::shared_ptr<SimCore> core) : core_(std::move(core)), answers_(*core_, 2) {}

    bool IsSupported() const override { return AdNetworkSettings::fallbackSupported; }

    void Initialize(FallbackInterface which, const std::string& gameId, bool testMode) override {
        const bool first = !content_.done && !listener_.done;
        Init(which) = {true, gameId, testMode};
        core_->Journal("ad.fallback.init", gameId + (testMode ? " test" : ""));
        if (first)
            for (auto& entry : placements_) Refill(entry.first);
    }
    const FallbackInit& init(FallbackInterface which) const override {
        return which == FallbackInterface::Content ? content_ : listener_;
    }
    bool Knows(const std::string& placement) const override { return placements_.count(placement) != 0; }

    bool IsReady(FallbackInterface which, const std::string& placement) const override {
        auto it = placements_.find(placement);
        if (!init(which).done || it == placements_.end()) return false;
        if (!it->second.ready || AdNetworkSettings::fallbackNoFill || AdNetworkSettings::offline) return false;
        if (core_->screen().busy()) return false;
        return !(placement == kVideo && core_->Paced());
    }

    void SetReadyListener(std::function<void(const std::string&)> ready) override { ready_ = std::move(ready); }

    void Show(const std::string& placement, std::function<void()> onStart,
              std::function<void(ShowResult)> onFinish) override {
        auto& p = placements_[placement];
        p.ready = false;
        core_->Journal("ad.fallback." + placement + ".show");
        if (AdNetworkSettings::failVideo) {
            Finish(placement, ShowResult::Failed, onStart, onFinish);
            return;
        }
        const bool rewarded = placement != kVideo;
        if (!rewarded) core_->Pace();
        answers_.After(0, [onStart] {
            if (onStart) onStart();
        });
        core_->screen().Open({placement, rewarded, AdNetworkSettings::videoLength, AdNetworkSettings::skippableAfter,
                              [this, placement, rewarded, onFinish](bool watchedToEnd) {
                                  if (!rewarded) core_->Pace();  // the interval counts from the end of the ad
                                  Finish(placement, watchedToEnd ? ShowResult::Finished : ShowResult::Skipped, nullptr,
                                         onFinish);
                              }});
    }

private:
    static inline const std::string kVideo = "video";
    static constexpr float kRetryAfter = 10;  // seconds between two tries to fill a placement that got nothing
    struct Placement {
        bool ready = false;
    };

    FallbackInit& Init(FallbackInterface which) {
        return which == FallbackInterface::Content ? content_ : listener_;
    }

    // The network fills a placement again a latency after it was used. Without an ad to give (no fill, no
    // network) it asks again every kRetryAfter seconds, so a spell offline ends with the placements filling again.
    void Refill(const std::string& placement) {
        const float latency = answers_.Latency();
        const bool fills = answers_.Fills();
        CallbackQueue* queue = &core_->engine.callbacks;
        if (!fills || AdNetworkSettings::offline) {
            answers_.After(kRetryAfter, [this, queue, placement] {
                queue->Post([this, placement] { Refill(placement); });
            });
            return;
        }
        auto ready = ready_;
        answers_.After(latency, [this, queue, placement, ready] {
            queue->Post([this, placement] { placements_[placement].ready = true; });
            if (ready) ready(placement);
        });
    }

    void Finish(const std::string& placement, ShowResult r, std::function<void()> onStart,
                std::function<void(ShowResult)> onFinish) {
        core_->Journal("ad.fallback." + placement + "." + ShowResultName(r));
        answers_.After(0, [onStart, onFinish, r] {
            if (onStart) onStart();
            if (onFinish) onFinish(r);
        });
        Refill(placement);
    }

    std::shared_ptr<SimCore> core_;
    Answers answers_;
    FallbackInit content_, listener_;
    std::map<std::string, Placement> placements_{{"video", {}}, {"rewardedVideo", {}}};
    std::function<void(const std::string&)> ready_;
};

}  // namespace

std::pair<std::unique_ptr<PrimaryNetwork>, std::unique_ptr<FallbackNetwork>> MakeSimNetworks(Engine& engine) {
    AdScreen::Of(engine);  // made now, never in the middle of the frame loop's pass over the systems
    auto core = std::make_shared<SimCore>(engine);
    return {std::make_unique<SimPrimary>(core), std::make_unique<SimFallback>(core)};
}

}  // namespace mg::ads
