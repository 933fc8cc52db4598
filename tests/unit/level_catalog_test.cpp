// The level catalog: the game's own levels.json describes every level, and a broken file is refused with the
// entry and field at fault.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/level_catalog.h"

namespace {

namespace fs = std::filesystem;

// Reads the shipped assets into a local catalog, checks that entry n belongs to scene "Level" plus
// n, then pins a few texts that players see. The end turns to the shared catalog that
// LevelCatalog::Loaded returns for an asset library.
TEST(LevelCatalog, TheGamesFileDescribesEveryLevel) {
    mg::AssetLibrary assets;
    mg::DataError err;
    ASSERT_TRUE(assets.Load(MG_TEST_ASSETS, err)) << err.Message();
    game::LevelCatalog catalog;
    ASSERT_TRUE(catalog.Read(assets, err)) << err.Message();
    ASSERT_EQ(catalog.levels().size(), 18u);
    for (int n = 1; n <= 18; ++n) {
        const game::LevelInfo* info = catalog.Find(n);
        // A fatal check, because the lines below dereference info.
        ASSERT_NE(info, nullptr) << n;
        EXPECT_EQ(info->scene, "Level" + std::to_string(n));
        // Pointers are compared, so looking up by number and by scene name must lead to the same
        // stored entry, not to equal copies.
        EXPECT_EQ(catalog.FindScene(info->scene), info);
    }
    EXPECT_EQ(catalog.Find(0), nullptr);  // the menu
    EXPECT_EQ(catalog.Find(1)->goal, "Eat until your health is full");
    EXPECT_EQ(catalog.Find(3)->goal, "Carry 4 twigs to the nest, then run into the mouse hole");
    // Level 2's water spots show as bowls (the Items/Water look), so its tip sends the player to a bowl.
    EXPECT_NE(catalog.Find(2)->tip.find("water bowl"), std::string::npos) << catalog.Find(2)->tip;
    EXPECT_EQ(catalog.Find(4)->goal, "Bite every rat");
    EXPECT_EQ(catalog.Find(9)->goal, "Sneak past the cat to the mouse hole");
    // Compares addresses, not contents: two calls with the same assets must return the same list.
    EXPECT_EQ(&game::LevelCatalog::Loaded(assets).levels(), &game::LevelCatalog::Loaded(assets).levels());
    EXPECT_EQ(game::LevelCatalog::Loaded(assets).Find(5)->place, "cellar");
}

// Writes one faulty levels.json after another into a temporary folder and reads each with the same
// catalog. The build list puts the menu at index 0, so the first entry of "levels" must describe
// build index 1, the second index 2.
TEST(LevelCatalog, BrokenFilesAreRefusedWithEntryAndField) {
    // mkdtemp needs the six trailing X characters and overwrites them in place, hence a mutable
    // string.
    std::string tmpl = (fs::temp_directory_path() / ("mg-catalog-" + std::to_string(std::random_device{}()) + "-XXXXXX")).string();
    fs::path root = mkdtemp(tmpl.data());
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // Load reads it.
    std::ofstream(root / "build.json") << R"({"scenes": [{"name": "Menu", "file": "m.json"},
                                                         {"name": "Level1", "file": "a.json"},
                                                         {"name": "Level2", "file": "b.json"}]})";
    mg::AssetLibrary assets;
    mg::DataError err;
    ASSERT_TRUE(assets.Load(root.string(), err)) << err.Message();

    const std::string good = R"({"scene": "Level1", "name": "A", "place": "kitchen", "goal": "G", "tip": "T"})";
    const std::string two = R"({"scene": "Level2", "name": "B", "place": "garden", "goal": "G", "tip": "T"})";
    struct Case {
        // In the expected values, place counts from 0 while the message counts entries from 1: a
        // second copy of the Level1 entry is "levels[1]" but "entry 2". The case with both an
        // unknown field and an unknown place expects the field to be reported.
        std::string text, place, problem;
    } cases[] = {
        {"[]", "top level", "expected an object with a list \"levels\""},
        {R"({"level": []})", "top level", "unknown key \"level\""},
        {R"({"levels": [)" + good + R"(, 3]})", "levels[1]", "expected an object, found a number"},
        {R"({"levels": [{"scene": "Level1", "name": "A", "place": "kitchen", "goal": "G"}]})", "levels[0]",
         "missing field \"tip\""},
        {R"({"levels": [{"scene": "Level1", "name": "A", "place": "kitchen", "goal": 4, "tip": "T"}]})",
         "levels[0].goal", "expected a string, found a number"},
        {R"({"levels": [{"scene": "Level1", "name": "", "place": "kitchen", "goal": "G", "tip": "T"}]})",
         "levels[0].name", "empty text"},
        {R"({"levels": [{"scene": "Level1", "name": "A", "place": "attic", "goal": "G", "tip": "T", "x": "y"}]})",
         "levels[0]", "unknown field \"x\""},
        {R"({"levels": [{"scene": "Level1", "name": "A", "place": "attic", "goal": "G", "tip": "T"}]})",
         "levels[0].place", "unknown place \"attic\" (one of kitchen, living room, laundry, cellar, garden)"},
        {R"({"levels": [)" + good + ", " + good + "]}", "levels[1].scene",
         "entry 2 describes build index 2, which is \"Level2\", not \"Level1\""},
        {R"({"levels": [)" + good + ", " + two + ", " + two + "]}", "levels[2].scene",
         "entry 3 describes build index 3, but the build list ends at 2"},
    };
    game::LevelCatalog catalog;
    ASSERT_FALSE(catalog.Read(assets, err, "none.json"));
    EXPECT_EQ(err.problem, "cannot read the file");
    for (auto& c : cases) {
        std::ofstream(root / "levels.json", std::ios::trunc) << c.text;
        // Cleared so that a place or problem left by the previous case cannot satisfy this one.
        err = {};
        EXPECT_FALSE(catalog.Read(assets, err)) << c.text;
        EXPECT_EQ(err.file, "levels.json");
        EXPECT_EQ(err.place, c.place) << c.text;
        EXPECT_EQ(err.problem, c.problem) << c.text;
    }
    // The last case has two valid entries ahead of its bad third, so entries accepted before the
    // error must go too.
    EXPECT_TRUE(catalog.levels().empty());  // nothing of a refused file is kept

    // The same catalog recovers after the refusals, and a file may cover fewer levels than the
    // build list: Level2 is simply not found.
    std::ofstream(root / "levels.json", std::ios::trunc) << R"({"levels": [)" + good + "]}";
    ASSERT_TRUE(catalog.Read(assets, err)) << err.Message();
    EXPECT_EQ(catalog.Find(1)->name, "A");
    EXPECT_EQ(catalog.Find(2), nullptr);
    fs::remove_all(root);
}

}  // namespace
