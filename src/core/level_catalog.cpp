/*
 * Reads the level entries, checks them against the build list and the known places, and keeps one
 * shared catalog for the process. Read does the parsing and checking; Load runs it on a fresh
 * catalog and puts the outcome in the shared one. Loaded hands out that shared catalog, calling
 * Load first when nothing was read yet or the asset root differs. A later Load replaces the
 * entries, so pointers from Find and FindScene should not be kept across it.
 */
#include "core/level_catalog.h"

#include <algorithm>

#include "platform/records.h"

namespace game {

namespace {

struct LoadedCatalog {
    std::string root;
    // Set after a failed load too, so a broken file is not read again on each call to Loaded.
    bool read = false;
    LevelCatalog catalog;
};

LoadedCatalog& Current() {
    static LoadedCatalog c;
    return c;
}

std::string PlaceList() {
    std::string s;
    for (auto p : kPlaces) s += (s.empty() ? "" : ", ") + std::string(p);
    return s;
}

}  // namespace

bool LevelCatalog::Read(const mg::AssetLibrary& assets, mg::DataError& err, const std::string& file) {
    static const mg::RecordSchema schema{"levels", {"scene", "name", "place", "goal", "tip"}};
    std::vector<mg::Record> records;
    if (!mg::ReadRecords(assets.root() + "/" + file, file, schema, records, err)) return false;
    std::vector<LevelInfo> levels;
    for (std::size_t i = 0; i < records.size(); ++i) {
        mg::Record& r = records[i];
        std::string place = "levels[" + std::to_string(i) + "]";
        // Build index 0 has no entry, so records[0] describes build index 1.
        int index = static_cast<int>(i) + 1;
        const auto& build = assets.build();
        std::string at = "entry " + std::to_string(index) + " describes build index " + std::to_string(index);
        // This bound must come before build[index] below. With three scenes (indices 0 to 2), a
        // third entry would describe index 3 and is refused.
        if (index >= static_cast<int>(build.size())) {
            err = {file, place + ".scene", at + ", but the build list ends at " + std::to_string(build.size() - 1)};
            return false;
        }
        if (build[index].name != r["scene"]) {
            err = {file, place + ".scene", at + ", which is \"" + build[index].name + "\", not \"" + r["scene"] + "\""};
            return false;
        }
        if (std::find(kPlaces.begin(), kPlaces.end(), r["place"]) == kPlaces.end()) {
            err = {file, place + ".place", "unknown place \"" + r["place"] + "\" (one of " + PlaceList() + ")"};
            return false;
        }
        levels.push_back({index, r["scene"], r["name"], r["place"], r["goal"], r["tip"]});
    }
    // Reached only when every entry has passed, so a failed read leaves the old list in place.
    levels_ = std::move(levels);
    return true;
}

const LevelInfo* LevelCatalog::Find(int level) const {
    for (auto& l : levels_)
        if (l.level == level) return &l;
    return nullptr;
}

const LevelInfo* LevelCatalog::FindScene(std::string_view scene) const {
    for (auto& l : levels_)
        if (l.scene == scene) return &l;
    return nullptr;
}

bool LevelCatalog::Load(const mg::AssetLibrary& assets, mg::DataError& err) {
    LoadedCatalog& c = Current();
    LevelCatalog fresh;
    bool ok = fresh.Read(assets, err);
    c.root = assets.root();
    c.read = true;
    // Unlike Read, a failure here empties the shared catalog instead of keeping the previous one.
    c.catalog = ok ? std::move(fresh) : LevelCatalog{};
    return ok;
}

const LevelCatalog& LevelCatalog::Loaded(const mg::AssetLibrary& assets) {
    LoadedCatalog& c = Current();
    if (!c.read || c.root != assets.root()) {
        // The error is dropped: the caller sees only an empty catalog, whose lookups return
        // nullptr.
        mg::DataError ignored;
        Load(assets, ignored);
    }
    return c.catalog;
}

}  // namespace game
