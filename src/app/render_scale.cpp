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
    if (!(seconds > 0) || seconds > 0.5) return;  // a stall (page hidden, a load) says nothing about drawing
    elapsed_ += seconds;
    ++frames_;
    if (elapsed_ < kWindow) return;
    const double fps = frames_ / elapsed_;
    elapsed_ = 0;
    frames_ = 0;
    if (fps < kAim) {
        // The pixels drawn scale with the square of the scale.
        const float wanted = scale_ * static_cast<float>(std::sqrt(fps / (kAim + 4)));
        scale_ = std::max(kMin, std::min(scale_ - 0.05f, wanted));
        goodWindows_ = 0;
    } else if (fps >= kFull && scale_ < 1.0f && ++goodWindows_ >= kGoodToRise) {
        scale_ = std::min(1.0f, scale_ + kStep);
        goodWindows_ = 0;
    }
}

}  // namespace app
