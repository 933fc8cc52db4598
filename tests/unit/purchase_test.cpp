// Buying a character with a progress store on disk: the unlock and the coins taken must reach the file in the same
// forced save, which only a second connection to the file can see (the game's own reads come from memory).
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "app/game_types.h"
#include "menu/MenuGui.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/store/progress_store.h"

namespace {

namespace fs = std::filesystem;

TEST(Purchase, TheUnlockReachesTheDiskWithTheCoinsTaken) {
    std::string dir = (fs::temp_directory_path() / ("mg-purchase-" + std::to_string(std::random_device{}()) + "-XXXXXX")).string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/progress.db";
    auto warn = [](const std::string& m) { ADD_FAILURE() << m; };
    {
        app::RegisterAllTypes();
        mg::Engine engine;
        engine.SetStore(mg::ProgressStore::Open(path, warn));
        engine.NewScene("Menu", 0);
        auto* menu = engine.CreateObject("Menu")->AddComponent<game::MenuGui>();
        mg::Prefs::SetInt("Score", 350);
        mg::Prefs::Save();
        game::MenuGui::value_count = 3;
        menu->onclick_buy();

        // Read back through another connection before the frame's own commit (the game's store keeps the file
        // locked against a second game, so SQLite reads it directly).
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        auto read = [db](const char* key) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
            const int value = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
            sqlite3_finalize(st);
            return value;
        };
        EXPECT_EQ(read("Score"), 50);
        EXPECT_EQ(read("unlock_player3"), 1);
        sqlite3_close(db);
        game::MenuGui::value_count = 0;
    }
    fs::remove_all(dir);
}

}  // namespace
