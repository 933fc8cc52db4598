// The tag the engine itself goes by: the player's. The default view, the follow camera and the minimap find the
// player by it; game code uses the same name (src/core/tags.h).
#pragma once

#include <string_view>

namespace mg {

inline constexpr std::string_view kPlayerTag = "Player";

}  // namespace mg
