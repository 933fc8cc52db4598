#include "app/render_scale.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
constexpr double kAim = 52;   // frames a second wanted at least
constexpr double kFull = 58;  // at least this, the display's rate: room to step up
constexpr int kGoodToRise = 4;
constexpr float kStep = 0.1f;
}  // namespace

void RenderScale::Frame(double seconds) {
    if (fixed_ > 0) return;
    if (!(seconds > 0) || seconds > 0.5) {
        // A stall (page hidden, a load) says nothing about drawing, nor do the first frames after it (shaders,
        // meshes and glyphs made on first use).
        settle_ = kSettle;
        elapsed_ = 0;
        frames_ = 0;
        return;
    }
    elapsed_ += seconds;
    ++frames_;
    if (elapsed_ < kWindow) return;
    const double fps = frames_ / elapsed_;
    elapsed_ = 0;
    frames_ = 0;
    if (settle_ > 0) {
        --settle_;
        return;
    }
    Window(fps);
}

void RenderScale::Window(double fps) {
    plainHold_ = std::max(0, plainHold_ - 1);
    scaleHold_ = std::max(0, scaleHold_ - 1);
    if (trial_ != Trial::None) {
        const Trial t = trial_;
        trial_ = Trial::None;
        if (fps < before_ * kGain) {
            // It bought nothing: back as it was, and not again for a while, twice as long each time it fails (a
            // trial of the scale shows as a second of a softer view).
            if (t == Trial::Plain) {
                plain_ = false;
                plainHold_ = plainWait_;
                plainWait_ = std::min(plainWait_ * 2, kHoldMost);
            } else {
                scale_ = scaleBefore_;
                scaleHold_ = scaleWait_;
                scaleWait_ = std::min(scaleWait_ * 2, kHoldMost);
            }
            goodWindows_ = 0;
            return;
        }
    }
    if (fps < kAim) {
        goodWindows_ = 0;
        if (!plain_ && plainHold_ == 0) {
            plain_ = true;
            trial_ = Trial::Plain;
        } else if (scale_ > kMin && scaleHold_ == 0) {
            // The pixels drawn scale with the square of the scale.
            const float wanted = scale_ * static_cast<float>(std::sqrt(fps / (kAim + 4)));
            scaleBefore_ = scale_;
            scale_ = std::max(kMin, std::min(scale_ - 0.05f, wanted));
            trial_ = Trial::Scale;
        }
        before_ = fps;
    } else if (fps >= kFull && scale_ < 1.0f && ++goodWindows_ >= kGoodToRise) {
        scale_ = std::min(1.0f, scale_ + kStep);
        goodWindows_ = 0;
    }
}

}  // namespace app
