/*
 * Shows simulated ads above the game: a banner, a full-screen ad that holds the game, and a brief
 * notice. Of creates one AdScreen per engine on demand, and its objects are built at the first
 * Open, ShowBanner or notice. Open takes over the ad and holds time, input and sound; LateFrame
 * watches the unscaled clock, and End releases them before reporting through onEnd whether the ad
 * ran its length. Taps return by name through AdScreenPanel on the root object, while Refresh
 * derives what the full-screen ad and the notice show from the current state.
 */
#include "platform/ads/ad_screen.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/ads.h"
#include "platform/assets.h"
#include "platform/audio/audio.h"
#include "platform/ui/ui.h"

namespace mg::ads {

namespace {

constexpr int kSortingOrder = 1000;  // above every canvas of the game

const Color kBadge{0.98f, 0.78f, 0.18f, 1};
const Color kBadgeText{0.1f, 0.1f, 0.1f, 1};
const Color kWhite{1, 1, 1, 1};

// The banner's size in the 1280 x 720 reference of the canvas (the formats' sizes in density-independent pixels,
// times 1.6).
Vec3 BannerSize(AdSize s) {
    switch (s) {
        // For example 320 x 50 gives 512 x 80, and 728 x 90 gives 1164.8 x 144, with the width
        // rounded to 1165.
        case AdSize::Banner: return {512, 80, 0};
        case AdSize::SmartBanner: return {0, 80, 0};  // full width
        case AdSize::Leaderboard: return {1165, 144, 0};
        case AdSize::IABBanner: return {749, 96, 0};
        case AdSize::MediumRectangle: return {480, 400, 0};
    }
    return {512, 80, 0};
}

// The anchor point of a banner position (x from the left, y from the bottom).
Vec3 BannerAnchor(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return {0.5f, 1, 0};
        case AdPosition::Bottom: return {0.5f, 0, 0};
        case AdPosition::Center: return {0.5f, 0.5f, 0};
        case AdPosition::TopRight: return {1, 1, 0};
        case AdPosition::TopLeft: return {0, 1, 0};
        case AdPosition::BottomRight: return {1, 0, 0};
        case AdPosition::BottomLeft: return {0, 0, 0};
        // No coordinates come with a custom position here, so it lands at the top centre.
        case AdPosition::Custom: return {0.5f, 1, 0};
    }
    return {0.5f, 1, 0};
}


// Anchors are fractions of the parent, and `size` is added to the span between them: with equal
// anchors it is the node's own size, with stretched ones a correction to the parent's.
GameObject* Node(Engine& e, const char* name, GameObject* parent, Vec3 anchorMin, Vec3 anchorMax, Vec3 pivot,
                 Vec3 position, Vec3 size) {
    GameObject* go = e.CreateObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
}

// A node filling its parent, inset by `margin` reference pixels.
GameObject* Fill(Engine& e, const char* name, GameObject* parent, float margin = 0) {
    // Both sides lose the margin, hence the factor 2: a margin of 10 in a parent 200 wide leaves
    // 180.
    return Node(e, name, parent, {0, 0, 0}, {1, 1, 0}, {0.5f, 0.5f, 0}, {0, 0, 0}, {-2 * margin, -2 * margin, 0});
}

Image* Paint(GameObject* go, Color c, Texture* sprite = nullptr) {
    auto* img = go->AddComponent<Image>();
    img->color = c;
    img->sprite = sprite;
    return img;
}

Text* Write(GameObject* go, const std::string& text, int size, Color c, const char* align = "center") {
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = c;
    t->alignment = align;
    // A label must not take the tap meant for the button or picture behind it.
    t->raycastTarget = false;
    return t;
}

// The "Ad" badge in a corner of its parent.
void Badge(Engine& e, GameObject* parent, float width, float height, int fontSize) {
    GameObject* badge = Node(e, "AdBadge", parent, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {6, -6, 0}, {width, height, 0});
    Paint(badge, kBadge)->raycastTarget = false;
    Write(Fill(e, "Label", badge), "Ad", fontSize, kBadgeText);
}

}  // namespace

// Pictures are cached by name for the life of the program, so the returned pointer stays valid.
// The first call for a name fixes its pattern and tint; later calls with others get the same
// picture.
Texture* SimulatedPicture(const std::string& name, const std::string& pattern, Color tint) {
    static std::map<std::string, std::unique_ptr<Texture>> textures;
    auto& t = textures[name];
    if (!t) {
        t = std::make_unique<Texture>();
        t->name = name;
        t->pattern = pattern;
        t->tint = tint;
    }
    return t.get();
}

AdScreen& AdScreen::Of(Engine& e) {
    if (auto* s = e.system<AdScreen>()) return *s;
    auto s = std::make_unique<AdScreen>();
    s->engine_ = &e;
    // Taken before the move, which empties `s`; the engine owns the system from then on.
    auto* raw = s.get();
    e.AddSystem(std::move(s));
    return *raw;
}

void AdScreen::Build() {
    // Callers invoke this freely, since the objects are made only once. They start inactive, to be
    // shown by Refresh or ShowBanner.
    if (root_) return;
    Engine& e = *engine_;
    GameObject* root = e.CreateObject("AdScreen");
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<AdScreenPanel>();
    // Keeps the screen through a level change, so an ad or banner outlives the scene it was opened
    // in.
    e.DontDestroyOnLoad(root);
    root_ = root;

    // The banner: a made-up creative with its badge.
    GameObject* banner = Node(e, "AdBanner", root, {0.5f, 1, 0}, {0.5f, 1, 0}, {0.5f, 1, 0}, {0, 0, 0}, {512, 80, 0});
    Paint(banner, kWhite, SimulatedPicture("sim-ad-banner", "stripes", Color{0.55f, 0.78f, 0.95f, 1}));
    // The binding names an operation on the root, so this string must match one registered in
    // AdScreenPanel::Describe.
    banner->AddComponent<Button>()->onClick.push_back(Binding{root, "BannerClick"});
    GameObject* copy = Node(e, "Copy", banner, {0, 0, 0}, {1, 1, 0}, {0.5f, 0.5f, 0}, {26, 0, 0}, {-68, -8, 0});
    Write(copy, "Test ad: tap to learn more", 18, Color{0.08f, 0.12f, 0.2f, 1});
    Badge(e, banner, 44, 28, 18);
    banner->SetActive(false);
    banner_ = banner;

    // The full-screen ad: everything under it is covered, and its picture takes every tap.
    GameObject* full = Fill(e, "AdFullScreen", root);
    Paint(full, Color{0.05f, 0.06f, 0.09f, 1});
    GameObject* creative = Node(e, "Creative", full, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 40, 0},
                                {760, 428, 0});
    Paint(creative, kWhite, SimulatedPicture("sim-ad-video", "checker", Color{0.95f, 0.55f, 0.3f, 1}))->raycastTarget = false;
    GameObject* headline = Node(e, "Headline", full, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, 1, 0}, {0, -190, 0},
                                {1000, 60, 0});
    headline_ = Write(headline, "", 34, kWhite);
    Write(Node(e, "Body", full, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, 1, 0}, {0, -245, 0}, {1000, 40, 0}),
          "A simulated test ad", 24, Color{0.75f, 0.78f, 0.85f, 1});
    Badge(e, full, 64, 40, 26);
    countdown_ = Write(Node(e, "AdCountdown", full, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {-24, -16, 0}, {420, 44, 0}),
                       "", 28, kWhite, "right");
    // Where the close (or skip) button comes, a countdown to it until then, so the viewer knows it will.
    closeIn_ = Write(Node(e, "AdCloseCountdown", full, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {-24, -70, 0}, {300, 56, 0}),
                     "", 26, Color{0.75f, 0.78f, 0.85f, 1}, "right");
    GameObject* close = Node(e, "AdClose", full, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {-24, -70, 0}, {170, 56, 0});
    Paint(close, Color{0.92f, 0.92f, 0.95f, 1});
    auto* closeButton = close->AddComponent<Button>();
    closeButton->onClick.push_back(Binding{root, "Close"});
    closeButton->key = "escape";  // in the window, Esc closes it too, once it shows
    closeLabel_ = Write(Fill(e, "Label", close), "Close", 28, Color{0.1f, 0.1f, 0.12f, 1});
    close_ = close;
    full->SetActive(false);
    full_ = full;

    // The reward notice.
    GameObject* notice = Node(e, "AdRewardNotice", root, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0},
                              {0, 120, 0}, {420, 110, 0});
    Paint(notice, Color{0.12f, 0.5f, 0.22f, 0.92f})->raycastTarget = false;
    noticeText_ = Write(Fill(e, "Label", notice), "", 48, kWhite);
    notice->SetActive(false);
    notice_ = notice;
}

// Refuses a second ad while one plays; the refused ad is dropped without its onEnd being called,
// so the caller must act on the false.
bool AdScreen::Open(FullScreenAd ad) {
    if (playing_) return false;
    Build();
    playing_ = std::make_unique<FullScreenAd>(std::move(ad));
    // The ad is timed on the unscaled clock because the game's time is held while it plays.
    openedAt_ = engine_->time.unscaledTime;
    engine_->journal.Add("ad.screen.open", playing_->format);
    if (headline_) headline_->text = playing_->rewarded ? "Watch to the end for your reward" : "Sample video ad";
    engine_->time.held = true;
    engine_->input.blocked = true;
    engine_->audio().SetMuted(true);
    ModalLayer::Set(full_);
    // Brings the ad up with its right countdown at once, without waiting for the next LateFrame.
    Refresh();
    return true;
}

double AdScreen::shownFor() const { return playing_ ? engine_->time.unscaledTime - openedAt_ : 0; }

float AdScreen::remaining() const {
    if (!playing_) return 0;
    return std::max(0.0f, playing_->length - static_cast<float>(shownFor()));
}

// The small tolerance absorbs rounding: with a limit of 5 s, 4.9999995 s already counts as
// reached.
bool AdScreen::closable() const { return playing_ && shownFor() + 1e-6 >= playing_->skippableAfter; }

bool AdScreen::Close() {
    if (!closable()) return false;
    End(false);
    return true;
}

// Requires a playing ad. Moving it out first makes playing_ null, so Refresh hides the screen and
// a new Open is accepted. The callback runs last for the same reason: if it opens another ad, the
// holds that ad sets are not undone here.
void AdScreen::End(bool watchedToEnd) {
    auto ad = std::move(playing_);
    engine_->journal.Add("ad.screen.close", ad->format);
    engine_->time.held = false;
    engine_->input.blocked = false;
    engine_->audio().SetMuted(false);
    ModalLayer::Set(nullptr);
    Refresh();
    if (ad->onEnd) ad->onEnd(watchedToEnd);
}

// Calling this again while a banner shows moves and resizes the same banner and replaces its click
// handler.
void AdScreen::ShowBanner(AdSize size, AdPosition position, std::function<void()> onClick) {
    Build();
    bannerClick_ = std::move(onClick);
    if (auto* rt = banner_ ? banner_->GetComponent<RectTransform>() : nullptr) {
        const Vec3 at = BannerAnchor(position), wh = BannerSize(size);
        const bool fullWidth = size == AdSize::SmartBanner;
        // A smart banner stretches from 0 to 1 across the screen, and its width of 0 adds nothing
        // to that span. Other sizes put both anchors at one point.
        rt->anchorMin = {fullWidth ? 0.0f : at.x, at.y, 0};
        rt->anchorMax = {fullWidth ? 1.0f : at.x, at.y, 0};
        // Using the anchor as pivot keeps the banner inside the screen: at TopRight both are (1,
        // 1), so its top right corner sits in the screen's.
        rt->pivot = at;
        rt->sizeDelta = wh;
    }
    if (banner_) banner_->SetActive(true);
}

void AdScreen::HideBanner() {
    bannerClick_ = nullptr;
    if (banner_) banner_->SetActive(false);
}

void AdScreen::BannerClick() {
    if (!banner_ || !banner_->activeSelf()) return;
    engine_->journal.Add("ad.banner.click");
    // Runs a copy, because the handler may hide or replace the banner and so overwrite
    // bannerClick_ while it is still executing.
    if (auto f = bannerClick_) f();
}

GameObject* AdScreen::visibleBanner() const {
    GameObject* b = banner_.get();
    return b && b->activeInHierarchy() ? b : nullptr;
}

void AdScreen::ShowRewardNotice(int coins) { ShowNotice("+" + std::to_string(coins) + " coins", true); }

void AdScreen::ShowNotice(const std::string& text, bool good) {
    Build();
    engine_->journal.Add("ad.screen.notice", text);
    if (noticeText_) {
        noticeText_->text = text;
        // A plain message gets smaller text and, below, a wider and lower box than a reward, to
        // leave room for a sentence.
        noticeText_->fontSize = good ? 48 : 30;
    }
    if (notice_) {
        if (auto* back = notice_->GetComponent<Image>())
            back->color = good ? Color{0.12f, 0.5f, 0.22f, 0.92f} : Color{0.2f, 0.22f, 0.27f, 0.92f};
        if (auto* rt = notice_->GetComponent<RectTransform>()) rt->sizeDelta = good ? Vec3{420, 110, 0} : Vec3{640, 90, 0};
    }
    // A new notice replaces the one showing and starts the full display time again.
    noticeUntil_ = engine_->time.unscaledTime + kNoticeTime;
    Refresh();
}

// Brings the objects in line with the state and may be called at any moment. SetActive is called
// only on a change, so repeating it each frame toggles nothing.
void AdScreen::Refresh() {
    if (!root_) return;
    const bool up = playing_ != nullptr;
    if (full_ && full_->activeSelf() != up) full_->SetActive(up);
    if (up) {
        // Rounded up, so 4.2 s left reads as 5 and 0 appears only when the ad is over.
        const int left = static_cast<int>(std::ceil(remaining()));
        if (countdown_)
            countdown_->text = playing_->rewarded ? "Reward in " + std::to_string(left) + " s"
                                                  : "Ad ends in " + std::to_string(left) + " s";
        const bool canClose = closable();
        if (closeLabel_) closeLabel_->text = playing_->rewarded ? "Skip" : "Close";
        if (close_ && close_->activeSelf() != canClose) close_->SetActive(canClose);
        if (closeIn_) {
            const float wait = std::max(0.0f, playing_->skippableAfter - static_cast<float>(shownFor()));
            closeIn_->text = std::string(playing_->rewarded ? "Skip in " : "Close in ") +
                             std::to_string(static_cast<int>(std::ceil(wait))) + " s";
            GameObject* o = closeIn_->gameObject();
            // The countdown is to show exactly while the button does not, so being equal to
            // canClose means it is in the wrong state.
            if (o->activeSelf() == canClose) o->SetActive(!canClose);
        }
    }
    const bool notice = engine_->time.unscaledTime < noticeUntil_;
    if (notice_ && notice_->activeSelf() != notice) notice_->SetActive(notice);
}

void AdScreen::LateFrame(Engine&, float) {
    if (playing_) {
        // The end is tested first, so an ad that has run its length counts as watched even if it
        // could also be skipped. The skip setting ends an ad as soon as it may be closed, and
        // reports it as not watched.
        if (remaining() <= 0) End(true);
        else if (AdNetworkSettings::skipVideo && closable()) End(false);
    }
    Refresh();
}

void AdScreenPanel::Describe(TypeBuilder<AdScreenPanel>& t) {
    t.op("Close", &AdScreenPanel::Close).op("BannerClick", &AdScreenPanel::BannerClick);
}

// The panel keeps no pointer to the screen; each tap looks it up through the current engine.
void AdScreenPanel::Close() { AdScreen::Of(Engine::Current()).Close(); }
void AdScreenPanel::BannerClick() { AdScreen::Of(Engine::Current()).BannerClick(); }

// A pure query: it creates no AdScreen, unlike Of, and gives null when there is no engine, no
// screen yet or no banner showing.
GameObject* VisibleBanner() {
    auto* e = Engine::CurrentOrNull();
    auto* s = e ? e->system<AdScreen>() : nullptr;
    return s ? s->visibleBanner() : nullptr;
}

void ShowRewardNotice(int coins) { AdScreen::Of(Engine::Current()).ShowRewardNotice(coins); }
void ShowNotice(const std::string& text, bool good) { AdScreen::Of(Engine::Current()).ShowNotice(text, good); }

}  // namespace mg::ads
