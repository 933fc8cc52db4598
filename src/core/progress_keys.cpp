/*
 * Builds indexed store keys by appending the decimal index to a prefix, and looks build indices up
 * in a fixed list whose gaps are 8 to 10 and 12.
 */
#include "core/progress_keys.h"

#include <algorithm>
#include <array>

namespace game {

std::string ComposedKey(std::string_view prefix, int index) { return std::string(prefix) + std::to_string(index); }

namespace build {
bool IsEnemyKillLevel(int buildIndex) {
    static constexpr std::array<int, 11> kLevels = {4, 5, 6, 7, 11, 13, 14, 15, 16, 17, 18};
    return std::find(kLevels.begin(), kLevels.end(), buildIndex) != kLevels.end();
}
}  // namespace build

}  // namespace game
