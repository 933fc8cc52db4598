// How many fixed updates each drawn frame of a played game runs. The game updates at 60 frames a second of game
// time whatever the display's rate, so per-frame drains and timers play the same on every screen: a faster display
// draws some updates twice, a slower one runs several updates per drawn frame, up to a cap that keeps a stall (a
// dragged window, a slow disk) from turning into a leap in game time.
#pragma once

namespace app {

class FramePacer {
public:
    static constexpr double kTick = 1.0 / 60.0;
    static constexpr int kMaxTicksPerDraw = 6;
    // A display frame this close to one tick counts as one, so vsync jitter does not alternate 0 and 2 updates.
    static constexpr double kSnap = 0.002;

    // The updates owed after `elapsed` seconds of real time since the last drawn frame; the first call of a new
    // pacer owes one more, so the first drawn frame shows an update.
    int Ticks(double elapsed);

private:
    double owed_ = kTick;
};

}  // namespace app
