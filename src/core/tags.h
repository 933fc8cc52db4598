// The tags game code finds things by: the player (the engine's own name for it) and the creatures the mouse
// fights. Scene files write the same words as their objects' "tag".
#pragma once

#include <string_view>

#include "platform/tags.h"

namespace game {

using mg::kPlayerTag;
inline constexpr std::string_view kEnemyTag = "Enemy";

}  // namespace game
