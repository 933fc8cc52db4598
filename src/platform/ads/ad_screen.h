// Where the simulated networks play their full-screen ads: one at a time, for its length in unscaled time, with a
// close (or, for a rewarded ad, skip) button from `skippableAfter` on. A rewarded ad pays only when it ends by
// itself. The console's `call`s and the ad screen's own button end it early.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine.h"

namespace mg::ads {

struct FullScreenAd {
    std::string format;     // what plays: "interstitial", "rewarded", "rewardedInterstitial", "video", ...
    bool rewarded = false;  // a skip button instead of a close button
    float length = 15;      // seconds of unscaled time
    float skippableAfter = 5;
    std::function<void(bool watchedToEnd)> onEnd;  // main thread
};

class AdScreen : public EngineSystem {
public:
    static AdScreen& Of(Engine& e);

    // Plays an ad; false (and nothing happens) while another one is up.
    bool Open(FullScreenAd ad);
    bool busy() const { return playing_ != nullptr; }
    const FullScreenAd* playing() const { return playing_.get(); }
    // Seconds left of the one playing, and whether its close or skip button shows yet.
    float remaining() const;
    bool closable() const;
    // The close or skip button: ends the one playing, when it is closable.
    bool Close();

    void LateFrame(Engine& e, float dt) override;

private:
    void End(bool watchedToEnd);
    Engine* engine_ = nullptr;
    std::unique_ptr<FullScreenAd> playing_;
    double openedAt_ = 0;
};

}  // namespace mg::ads
