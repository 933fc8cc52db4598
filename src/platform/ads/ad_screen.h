// Where the simulated networks show their ads in the game's window: a canvas above everything else, kept across
// scene loads and made of ordinary UI objects, so the window draws it and the console reaches it
// (`click /AdScreen/AdFullScreen/AdClose`).
//
// - The banner at its position and size, with an "Ad" badge; a tap on it is the banner's click.
// - One full-screen ad at a time (interstitial, rewarded video, fallback video): an "Ad" label, a made-up creative,
//   a countdown, and a close button (a skip button for a rewarded one) from `skippableAfter` on, with a countdown to
//   it until then ("Close in 3 s"); Esc in the window is the same button. It plays for its
//   length in unscaled time; a rewarded one pays only when it ends by itself. While it is up the game's time is
//   held (and resumes at the scale it had), the game's audio is muted, and only the ad takes input.
// - A notice over everything for 2 s: "+50 coins" for a paid reward (green), or the game's own text, such as that a
//   skipped video earned nothing (grey).
// Journal: `ad.screen.open FORMAT`, `ad.screen.close FORMAT`, `ad.screen.notice TEXT`, `ad.banner.click`.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/network.h"
#include "platform/behaviour.h"
#include "platform/engine.h"

namespace mg {
class Text;
}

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
    static constexpr float kNoticeTime = 2;  // seconds the reward notice stays

    static AdScreen& Of(Engine& e);

    // Plays an ad; false (and nothing happens) while another one is up.
    bool Open(FullScreenAd ad);
    bool busy() const { return playing_ != nullptr; }
    const FullScreenAd* playing() const { return playing_.get(); }
    // Seconds left of the one playing, and whether its close or skip button shows yet.
    float remaining() const;
    double shownFor() const;  // seconds since it opened
    bool closable() const;
    // The close or skip button: ends the one playing, when it is closable.
    bool Close();

    // The banner: shown at its place until hidden; a tap calls `onClick`.
    void ShowBanner(AdSize size, AdPosition position, std::function<void()> onClick);
    void HideBanner();
    void BannerClick();
    // The banner's object while it is on screen, else none (for a HUD that keeps clear of it).
    GameObject* visibleBanner() const;

    // "+N coins" over everything for a moment.
    void ShowRewardNotice(int coins);
    // Any short text there, green when it brings good news, grey otherwise.
    void ShowNotice(const std::string& text, bool good);

    void LateFrame(Engine& e, float dt) override;

private:
    void Build();
    void End(bool watchedToEnd);
    void Refresh();

    Engine* engine_ = nullptr;
    std::unique_ptr<FullScreenAd> playing_;
    double openedAt_ = 0;
    double noticeUntil_ = -1;
    std::function<void()> bannerClick_;
    Ref<GameObject> root_, banner_, full_, close_, notice_;
    Ref<Text> countdown_, closeIn_, closeLabel_, headline_, noticeText_;
};

// The canvas's own component: the buttons of the ad screen call it.
class AdScreenPanel : public Behaviour {
public:
    static void Describe(TypeBuilder<AdScreenPanel>& t);
    void Close();
    void BannerClick();
};

// The banner on screen, or none; and the notices, for game code.
GameObject* VisibleBanner();
void ShowRewardNotice(int coins);
void ShowNotice(const std::string& text, bool good);

// A made-up picture of the simulation's ads (banner, full-screen creative, native icon and image), by name. They
// live as long as the program, so a view still showing the picture of an ad that is gone keeps a valid texture.
// Main thread.
Texture* SimulatedPicture(const std::string& name, const std::string& pattern, Color tint);

}  // namespace mg::ads
