#include "platform/ads/ad_screen.h"

#include <algorithm>

#include "platform/ads/ads.h"

namespace mg::ads {

AdScreen& AdScreen::Of(Engine& e) {
    if (auto* s = e.system<AdScreen>()) return *s;
    auto s = std::make_unique<AdScreen>();
    s->engine_ = &e;
    auto* raw = s.get();
    e.AddSystem(std::move(s));
    return *raw;
}

bool AdScreen::Open(FullScreenAd ad) {
    if (playing_) return false;
    playing_ = std::make_unique<FullScreenAd>(std::move(ad));
    openedAt_ = engine_->time.unscaledTime;
    engine_->journal.Add("ad.screen.open", playing_->format);
    return true;
}

float AdScreen::remaining() const {
    if (!playing_) return 0;
    return std::max(0.0f, playing_->length - static_cast<float>(engine_->time.unscaledTime - openedAt_));
}

bool AdScreen::closable() const {
    return playing_ && engine_->time.unscaledTime - openedAt_ + 1e-6 >= playing_->skippableAfter;
}

bool AdScreen::Close() {
    if (!closable()) return false;
    End(false);
    return true;
}

void AdScreen::End(bool watchedToEnd) {
    auto ad = std::move(playing_);
    engine_->journal.Add("ad.screen.close", ad->format);
    if (ad->onEnd) ad->onEnd(watchedToEnd);
}

void AdScreen::LateFrame(Engine& e, float) {
    if (!playing_) return;
    if (remaining() <= 0) End(true);
    else if (AdNetworkSettings::skipVideo && closable()) End(false);
}

}  // namespace mg::ads
