// Buying a character with a progress store on disk: the unlock and the coins taken must reach the file in the same
// forced save, which only a second connection to the file can see (the game's own reads come from memory).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/game_types.h"
#include "menu/MenuGui.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/store/progress_store.h"

namespace {

namespace fs = std::filesystem;

TEST(Purchase, TheUnlockReachesTheDiskWithTheCoinsTaken) {
    std::string dir = (fs::temp_directory_path() / "mg-purchase-XXXXXX").string();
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

        // Read back through another connection before the frame's own commit.
        auto other = mg::ProgressStore::Open(path, warn);
        ASSERT_TRUE(other);
        EXPECT_EQ(other->GetInt("Score"), 50);
        EXPECT_EQ(other->GetInt("unlock_player3"), 1);
        game::MenuGui::value_count = 0;
    }
    fs::remove_all(dir);
}

}  // namespace
