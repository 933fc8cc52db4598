// The game's fixed update rate. A few effects are counted per frame rather than per second (the bite's drain, the
// showcase's idle spin); their amounts are set for one update of the played game, 1/60 s of game time. A frame
// without game time (the game paused, or its time held by a full-screen ad) is worth no update at all, a frame of
// the kill camera's slow motion half of one, and a headless frame of another length what its game time is worth.
#pragma once

#include "platform/time.h"

namespace game {

inline constexpr float kUpdatesPerSecond = 60;

// How many 60 Hz updates this frame's game time is worth.
inline float UpdatesThisFrame() { return mg::Time::deltaTime() * kUpdatesPerSecond; }

}  // namespace game
