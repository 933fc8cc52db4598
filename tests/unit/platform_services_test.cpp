// Small engine services: image fill amounts, alpha fades, opening URLs, seeded random numbers, command-line options.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/options.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/engine_types.h"
#include "platform/journal.h"
#include "platform/ui/ui.h"

namespace {

TEST(Image, FillAmountStaysWithinZeroAndOne) {
    mg::RegisterEngineTypes();
    mg::Engine engine;
    engine.NewScene("UI");
    auto* image = engine.CreateObject("Bar")->AddComponent<mg::Image>();
    const mg::FieldInfo* field = image->type().Field("fillAmount");
    ASSERT_NE(field, nullptr);
    // Each pair is an input and the value expected back. Naming std::pair once is enough: the
    // list's element type is deduced from the first entry and the other braces convert to it.
    for (auto [in, out] : {std::pair{-0.5f, 0.0f}, {0.3f, 0.3f}, {1.7f, 1.0f}, {1.0f, 1.0f}}) {
        image->SetFillAmount(in);
        EXPECT_FLOAT_EQ(image->fillAmount(), out) << in;
        // The same through the declared field (scene files, the console).
        ASSERT_TRUE(field->set(image, mg::Value{in}));
        // Out-of-range input is accepted and clamped, not refused: for 1.7 the set above still
        // returns true, and the read gives 1.
        EXPECT_EQ(field->get(image), mg::Value{out}) << in;
    }
}

TEST(Graphic, CrossFadeAlphaRunsOnGameTimeOrRealTime) {
    mg::RegisterEngineTypes();
    mg::Engine engine;
    engine.NewScene("UI");
    auto* game = engine.CreateObject("Game")->AddComponent<mg::Image>();
    auto* real = engine.CreateObject("Real")->AddComponent<mg::Text>();
    // Target alpha, duration in seconds, and whether to ignore the time scale: both fades go from
    // 1 to 0 over one second.
    game->CrossFadeAlpha(0, 1, false);
    real->CrossFadeAlpha(0, 1, true);
    engine.time.timeScale = 0;  // paused: only the real-time fade moves
    for (int i = 0; i < 5; ++i) engine.Frame(0.1f);
    EXPECT_FLOAT_EQ(game->fadeAlpha(), 1);
    EXPECT_NEAR(real->fadeAlpha(), 0.5f, 1e-5);
    engine.time.timeScale = 2;
    // Three frames are 0.3 s of real time but 0.6 s of game time at scale 2, so the game fade
    // falls from 1 to 0.4 and the real one from 0.5 to 0.2.
    for (int i = 0; i < 3; ++i) engine.Frame(0.1f);
    EXPECT_NEAR(game->fadeAlpha(), 0.4f, 1e-5);
    EXPECT_NEAR(real->fadeAlpha(), 0.2f, 1e-5);
    // This adds 0.5 s real and 1 s game time, more than either fade has left, so the surplus must
    // not carry the alpha below 0.
    for (int i = 0; i < 5; ++i) engine.Frame(0.1f);
    EXPECT_EQ(game->fadeAlpha(), 0);  // ends exactly on the target
    EXPECT_EQ(real->fadeAlpha(), 0);
    game->color.a = 0.5f;
    game->CrossFadeAlpha(3, 0, false);  // no duration: at once, clamped
    EXPECT_EQ(game->fadeAlpha(), 1);
    // With the fade back at its full 1, the drawn alpha is the colour's own 0.5.
    EXPECT_FLOAT_EQ(game->drawAlpha(), 0.5f);
}

// Only https pages open, and on a phone its store's own links; everything else is refused with a warning and
// leaves no "url" entry.
TEST(Device, OpenURLOpensOnlyHttpsPagesAndThePhonesStoreLinks) {
    using P = mg::RuntimePlatform;
    mg::Journal journal;
    mg::Device device(journal);  // headless: records, never spawns
    struct Case {
        const char* url;
        P platform;
        bool ok;
    };
    const Case cases[] = {
        {"https://example.org/mouse?x=1", P::Desktop, true},
        {"HTTPS://example.org", P::Desktop, true},
        {"market://details?id=x", P::Android, true},
        {"itms-apps://apps.example.com/app/id1", P::IPhone, true},
        // Store links only on their own phone.
        {"market://details?id=x", P::Desktop, false},
        {"market://details?id=x", P::IPhone, false},
        {"itms-apps://apps.example.com/app/id1", P::Android, false},
        // Other schemes, https without a host, and malformed text.
        {"http://example.org/", P::Desktop, false},
        {"file:///etc/passwd", P::Android, false},
        {"mailto:someone@example.org", P::Desktop, false},
        {"javascript:alert(1)", P::Desktop, false},
        {"https://", P::Desktop, false},
        {"https:///path", P::Desktop, false},
        {"-rf", P::Desktop, false},
        {"", P::Desktop, false},
        {"https://example.org/a b", P::Desktop, false},
        {"https://example.org/\n", P::Desktop, false},
        {"https://example.org/\x7f", P::Desktop, false},
    };
    for (const auto& k : cases) {
        // One journal serves all the rows, so it is emptied first; otherwise the counts below
        // would include earlier URLs.
        journal.Clear();
        device.platform = k.platform;
        EXPECT_EQ(device.OpenURL(k.url), k.ok) << k.url;
        if (k.ok) {
            // Exactly one entry also means that an accepted URL logs no warning. The assert stops
            // the test before entries()[0] could be read from an empty list.
            ASSERT_EQ(journal.entries().size(), 1u) << k.url;
            EXPECT_EQ(journal.entries()[0].kind, "url");
            EXPECT_EQ(journal.entries()[0].detail, k.url);
        } else {
            EXPECT_EQ(journal.Count("url"), 0u) << k.url;
            EXPECT_EQ(journal.Count("log.warning"), 1u) << k.url;
        }
    }
}

TEST(Device, PercentEncodeKeepsOnlyTheUnreservedBytes) {
    EXPECT_EQ(mg::PercentEncode("com.example.app_1-x~"), "com.example.app_1-x~");
    // Encoding works byte by byte with upper-case hex digits: the last character is two bytes in
    // UTF-8 and becomes %C3%A9.
    EXPECT_EQ(mg::PercentEncode("a b&id=evil#x/\xc3\xa9"), "a%20b%26id%3Devil%23x%2F%C3%A9");
}

// The game reaps only the opener it started: another child of the process (one the front end or a library
// started) is left for its owner to wait for.
TEST(Device, OpeningALinkLeavesOtherChildrenOfTheProcessAlone) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("mg-opener-" + std::to_string(getpid()));
    fs::create_directories(dir);
    {
        // The temporary stream is closed at the end of this statement, so the script is fully
        // written before anything runs it.
        std::ofstream(dir / "xdg-open") << "#!/bin/sh\nexit 0\n";
    }
    // A file made by ofstream has no execute permission, so the stub could not be started without
    // this.
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The stub's directory goes first, so a search of PATH finds it before an installed xdg-open.
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    pid_t other = fork();
    // _exit ends the child without running the exit handlers or flushing the stdio buffers it
    // inherited from the test process.
    if (other == 0) _exit(0);
    ASSERT_GT(other, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // it has ended and waits to be reaped
    {
        mg::Journal journal;
        mg::Device device(journal);
        device.openUrls = true;
        EXPECT_TRUE(device.OpenURL("https://example.org/a"));
        // Gives the first opener time to end, so the next call has a finished child to collect.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(device.OpenURL("https://example.org/b"));  // reaps the first opener, and only it
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // An ended child that nobody has waited for gives its own pid here; had it been reaped
    // already, waitpid would return -1.
    EXPECT_EQ(waitpid(other, nullptr, WNOHANG), other) << "another child was reaped by the game";
    setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(dir);
}

TEST(Device, SeededRandomSequencesRepeat) {
    mg::Journal journal;
    mg::Device a(journal), b(journal);
    // The device is taken by reference so that the draws advance the caller's own sequence. Each
    // pass mixes a whole number with a decimal, so both kinds must repeat in the same order.
    auto draw = [](mg::Device& d) {
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(static_cast<float>(d.RandomRange(0, 100)));
            out.push_back(d.RandomRange(-1.0f, 1.0f));
        }
        return out;
    };
    a.Seed(42);
    b.Seed(42);
    const auto first = draw(a);
    EXPECT_EQ(first, draw(b));
    a.Seed(42);
    EXPECT_EQ(first, draw(a));  // seeding again starts over
    b.Seed(43);
    EXPECT_NE(first, draw(b));
    for (int i = 0; i < 200; ++i) {
        // The whole-number range leaves out its upper end: only 3, 4 and 5 may come up.
        int n = a.RandomRange(3, 6);
        EXPECT_TRUE(n >= 3 && n < 6) << n;
        float f = a.RandomValue();
        EXPECT_TRUE(f >= 0 && f <= 1) << f;
    }
    EXPECT_EQ(a.RandomRange(5, 5), 5);  // an empty range gives its start
    EXPECT_EQ(a.RandomRange(2.0f, 1.0f), 2.0f);
}

TEST(Device, DecimalRangesIncludeBothEnds) {
    // A range of two neighbouring floats: both must come up, the upper one included (patrol waits use [min, max]).
    mg::Journal journal;
    mg::Device d(journal);
    // nextafter gives the very next float above 2, about 2.0000002. Nothing lies between the two,
    // so each draw has to be one end or the other.
    const float lo = 2.0f, hi = std::nextafter(lo, 3.0f);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 1000; ++i) {
        float f = d.RandomRange(lo, hi);
        ASSERT_TRUE(f == lo || f == hi) << f;
        sawLo = sawLo || f == lo;
        sawHi = sawHi || f == hi;
    }
    EXPECT_TRUE(sawLo);
    EXPECT_TRUE(sawHi);
}

TEST(Options, ParsesTheCommandLine) {
    app::Options o;
    std::string error;
    // A lone "-" must be taken as the value of --script, although it begins like an option.
    ASSERT_TRUE(app::ParseOptions({"--headless", "--scene", "Level2", "--script", "-", "--dt", "0.02", "--seed",
                                   "7", "--store", ":memory:", "--platform", "android", "--assets", "data"},
                                  o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "Level2");
    EXPECT_EQ(o.script, "-");
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_EQ(o.store, ":memory:");
    EXPECT_EQ(o.platform, "android");
    EXPECT_EQ(o.assets, "data");
}

TEST(Options, RejectsBadValuesAndUnknownArguments) {
    // Each row pairs the arguments with the start of the expected error. "0.1s" begins with a
    // valid number, so the whole text must be parsed; nan compares false with any bound; the long
    // seed is above the largest 64-bit number, 18446744073709551615.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--dt", "0"}, "--dt 0"},
        {{"--dt", "-0.1"}, "--dt -0.1"},
        {{"--dt", "2"}, "--dt 2"},
        {{"--dt", "fast"}, "--dt fast"},
        {{"--dt", "0.1s"}, "--dt 0.1s"},
        {{"--dt", "nan"}, "--dt nan"},
        {{"--dt", ""}, "--dt "},
        {{"--dt"}, "--dt needs a value"},
        {{"--seed", "-1"}, "--seed -1"},
        {{"--seed", "1.5"}, "--seed 1.5"},
        {{"--seed", "x"}, "--seed x"},
        {{"--seed", "99999999999999999999"}, "--seed 99999999999999999999"},
        {{"--platform", "console"}, "--platform console"},
        {{"--store", ""}, "--store needs a path"},
        {{"--headless", "--fast"}, "unknown argument --fast"},
        {{"level1"}, "unknown argument level1"},
    };
    for (auto& [args, message] : cases) {
        app::Options o;
        std::string error;
        EXPECT_FALSE(app::ParseOptions(args, o, error)) << message;
        // Searching backwards from position 0 can only match at the very start, so this is a
        // starts-with test and the rest of the message may change freely.
        EXPECT_EQ(error.rfind(message, 0), 0u) << error;
    }
}

}  // namespace
