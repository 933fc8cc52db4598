// The keys of the progress store and the build indices with a meaning of their own.
//
// Every value is a 32-bit integer; a key never written reads 0. Per-level keys are a prefix followed directly by
// the level's build index in decimal ("3star12"); the per-character key is "unlock_player" followed by the
// character index ("unlock_player3").
#pragma once

#include <string>
#include <string_view>

namespace game {

namespace keys {
inline constexpr std::string_view Score = "Score";            // coin balance
inline constexpr std::string_view Lock = "Lock";              // build index of the level most recently cleared
inline constexpr std::string_view Level = "level";            // build index the menu's launch loads
inline constexpr std::string_view OneStar = "1star";          // + build index: cleared with one star
inline constexpr std::string_view TwoStar = "2star";          // + build index: cleared with two stars
inline constexpr std::string_view ThreeStar = "3star";        // + build index: cleared with three stars
inline constexpr std::string_view UnlockPlayer = "unlock_player";  // + character index: bought with coins
inline constexpr std::string_view Reward = "Reward";          // sum of rewarded-interstitial rewards
inline constexpr std::string_view TruckValue = "TruckValue";  // copy of the selected character index
inline constexpr std::string_view Coinsscore = "Coinsscore";  // kill tally, 20 per kill
inline constexpr std::string_view Ads = "ads";                // 1 from a level launch until the next menu start
inline constexpr std::string_view Watch = "Watch";            // rewarded videos watched (read only)
}  // namespace keys

// A per-level or per-character key: the prefix followed by the index in decimal, no separator.
std::string ComposedKey(std::string_view prefix, int index);

namespace build {
inline constexpr int Menu = 0;
inline constexpr std::string_view MenuName = "Menu";
inline constexpr int FirstLevel = 1;
// A killed creature gets no slow-motion kill camera in this level.
inline constexpr int NoKillCamera = 7;
// Levels won by killing every creature tagged "Enemy".
bool IsEnemyKillLevel(int buildIndex);
}  // namespace build

// Coin amounts.
namespace coins {
inline constexpr int ClearReward = 100;
inline constexpr int RefillPrice = 100;
inline constexpr int CharacterPrice = 300;
inline constexpr int VideoReward = 50;
inline constexpr int PerKillTally = 20;
// A balance plus an amount, held at the 32-bit limits instead of wrapping: a player never loses a fortune to
// an overflow. Amounts may be negative.
int Add(int balance, int amount);
// Adds to the integer under a key in the progress store, with the same limits.
void AddTo(std::string_view key, int amount);
}  // namespace coins

}  // namespace game
