// Game time as the frame loop keeps it.
#pragma once

#include <cstdint>

namespace mg {

struct TimeState {
    double time = 0;          // game time, seconds (follows the time scale)
    double unscaledTime = 0;  // real frame time summed, seconds
    float deltaTime = 0;      // this frame's game time
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    // A full-screen ad holds the game's time: frames go on, game time does not (timed calls and routines wait),
    // and it runs on at `timeScale` once released (a scale set meanwhile is the one it resumes at).
    bool held = false;
    float fixedDeltaTime = 0.02f;
    double fixedAccumulator = 0;
    std::uint64_t frameCount = 0;
};

// The current engine's time, for game code.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double unscaledTime();
    static float timeScale();
    static void SetTimeScale(float s);
    static std::uint64_t frameCount();
};

}  // namespace mg
