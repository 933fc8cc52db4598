/*
 * Builds the store's composed keys, knows the levels won by kills, and adds to stored integers
 * without wrapping.
 */
#include "core/progress_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "platform/prefs.h"

namespace game {

std::string ComposedKey(std::string_view prefix, int index) { return std::string(prefix) + std::to_string(index); }

namespace build {
bool IsEnemyKillLevel(int buildIndex) {
    static constexpr std::array<int, 11> kLevels = {4, 5, 6, 7, 11, 13, 14, 15, 16, 17, 18};
    return std::find(kLevels.begin(), kLevels.end(), buildIndex) != kLevels.end();
}
}  // namespace build

namespace coins {
int Add(int balance, int amount) {
    // Summed in 64 bits, since the int sum could overflow before the clamp: 2147483647 + 100 stays
    // 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

// A read followed by a write; a negative amount lowers the value.
void AddTo(std::string_view key, int amount) { mg::Prefs::SetInt(key, Add(mg::Prefs::GetInt(key), amount)); }
}  // namespace coins

}  // namespace game
