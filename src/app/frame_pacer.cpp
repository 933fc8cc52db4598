#include "app/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace app {

int FramePacer::Ticks(double elapsed) {
    if (!(elapsed > 0)) elapsed = 0;  // a clock that stood still or stepped back owes nothing
    if (std::fabs(elapsed - kTick) < kSnap) elapsed = kTick;
    owed_ += elapsed;
    int ticks = static_cast<int>(std::min(owed_ / kTick + 1e-9, static_cast<double>(kMaxTicksPerDraw)));
    owed_ -= ticks * kTick;
    if (ticks == kMaxTicksPerDraw) owed_ = std::min(owed_, kTick);  // too slow to catch up: drop the rest
    owed_ = std::max(owed_, 0.0);
    return ticks;
}

}  // namespace app
