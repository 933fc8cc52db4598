// The level catalog: what the game tells the player about each level (its name, the place in the house or
// garden where it is set, the goal and a tip), read from assets/levels.json. Entry N-1 describes the level at
// build index N; the menu's loading panel, the goal card and the next-level overlay read it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets.h"

namespace game {

// The places a level can be set in.
inline constexpr std::array<std::string_view, 5> kPlaces = {"kitchen", "living room", "laundry", "cellar", "garden"};

struct LevelInfo {
    int level = 0;      // build index
    std::string scene;  // scene name in the build list ("Level4")
    std::string name;   // shown title ("The Rat Behind the Stove")
    std::string place;  // one of kPlaces
    std::string goal;   // what clears the level ("Bite every rat")
    std::string tip;    // a hint for the loading panel
};

class LevelCatalog {
public:
    // Reads FILE (relative to the asset root, default "levels.json") and checks each entry against the build
    // list. False with `err` naming the entry and field; the catalog is left as it was.
    bool Read(const mg::AssetLibrary& assets, mg::DataError& err, const std::string& file = "levels.json");

    // The level at build index `level`, or nullptr (the menu, test scenes, a level the file leaves out).
    const LevelInfo* Find(int level) const;
    const LevelInfo* FindScene(std::string_view scene) const;
    const std::vector<LevelInfo>& levels() const { return levels_; }

    // The catalog of the running game: read at start-up (app::Boot); read on first use from `assets` when the
    // game was started another way (tests). Empty when the file is missing or broken.
    static const LevelCatalog& Loaded(const mg::AssetLibrary& assets);
    static bool Load(const mg::AssetLibrary& assets, mg::DataError& err);

private:
    std::vector<LevelInfo> levels_;
};

}  // namespace game
