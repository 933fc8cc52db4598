// The window's command line and its console hook, without opening a window.
#include <gtest/gtest.h>

#include "app/console.h"
#include "app/options.h"
#include "platform/engine.h"

namespace {

TEST(WindowOptions, SizeScreenshotAndFrameRateOptions) {
    app::Options o;
    std::string error;
    // --fps and --fullscreen take no value, so the parser must not swallow --fullscreen as the
    // value of --fps.
    ASSERT_TRUE(app::ParseOptions({"--width", "720", "--height", "1280", "--screenshot", "a.png", "--after", "2.5",
                                   "--fps", "--fullscreen"},
                                  o, error))
        << error;
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(o.after, 2.5);
    EXPECT_TRUE(o.fps);
    EXPECT_TRUE(o.fullscreen);

    // Each row pairs arguments with a piece of the expected message: not a number, too small,
    // value absent, negative, and an option that needs another one.
    const std::pair<std::vector<std::string>, const char*> bad[] = {
        {{"--width", "wide"}, "--width wide"},
        {{"--height", "10"}, "--height 10"},
        {{"--screenshot"}, "needs a value"},
        {{"--screenshot", "a.png", "--after", "-1"}, "--after -1"},
        {{"--after", "3"}, "--after needs --screenshot"},
    };
    for (auto& [args, message] : bad) {
        // Fresh for each row, so no value left by an earlier row, such as a screenshot name, can
        // influence the next.
        app::Options x;
        EXPECT_FALSE(app::ParseOptions(args, x, error)) << args[0];
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(WindowConsole, ScreenshotGoesToTheWindowsHookAndIsSkippedWithoutOne) {
    mg::Engine engine;
    app::Console console(engine);
    std::vector<std::string> printed;
    console.print = [&](const std::string& s) { printed.push_back(s); };

    // No hook is set yet. The command still counts as Ok, so a script containing it runs on
    // without a window.
    EXPECT_EQ(console.Execute("screenshot shot.png").status, app::Console::Status::Ok);
    EXPECT_EQ(printed, std::vector<std::string>{"no window: screenshot shot.png skipped"});

    std::vector<std::string> asked;
    // The hook's contract: an empty string means success, anything else is the error text.
    console.screenshot = [&](const std::string& f) {
        asked.push_back(f);
        return f == "bad.png" ? std::string("cannot write bad.png") : std::string();
    };
    EXPECT_EQ(console.Execute("screenshot \"with space.png\"").status, app::Console::Status::Ok);
    auto r = console.Execute("screenshot bad.png");
    EXPECT_EQ(r.status, app::Console::Status::Error);
    EXPECT_NE(r.message.find("cannot write bad.png"), std::string::npos);
    EXPECT_EQ(console.Execute("screenshot").status, app::Console::Status::Error);
    // The quotes are stripped and the space kept. The call without a file name failed before it
    // reached the hook, so only two names arrive.
    EXPECT_EQ(asked, (std::vector<std::string>{"with space.png", "bad.png"}));
}

}  // namespace
