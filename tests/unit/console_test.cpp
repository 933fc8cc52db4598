// The console language on a small scene built in code: paths, set, expect, call, click, scripts.
#include "app/console.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/engine_types.h"
#include "platform/store/progress_store.h"
#include "platform/ui/ui.h"

namespace app {
// Readable statuses in failure messages.
void PrintTo(Console::Status s, std::ostream* os) {
    *os << (s == Console::Status::Ok ? "Ok" : s == Console::Status::ExpectFailed ? "ExpectFailed" : "Error");
}
}  // namespace app

namespace {

using Status = app::Console::Status;

// The component the console works on in these tests. It has fields of several kinds (numbers, a
// bool, text, a vector, a colour, references, a list) and operations taking an integer, nothing
// and a float, so that one small type can exercise both the accepted and the refused conversions.
class Gauge : public mg::Behaviour {
public:
    // Static, so its value outlives a test; SetUp puts it back to 0 so that the order of the tests
    // does not matter.
    static inline int total = 0;
    // Ties the names used in console paths to the members. A new member needs an entry here before
    // a script line can name it.
    static void Describe(mg::TypeBuilder<Gauge>& t) {
        t.field("count", &Gauge::count)
            .field("speed", &Gauge::speed)
            .field("flag", &Gauge::flag)
            .field("label", &Gauge::label)
            .field("offset", &Gauge::offset)
            .field("tint", &Gauge::tint)
            .field("target", &Gauge::target)
            .field("button", &Gauge::button)
            .field("items", &Gauge::items)
            .static_field("total", &Gauge::total)
            .op("Add", &Gauge::Add)
            .op("Ping", &Gauge::Ping)
            .op("Scale", &Gauge::Scale);
    }
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    mg::Vec3 offset;
    mg::Color tint;
    mg::Ref<mg::GameObject> target;
    mg::Ref<mg::Button> button;
    std::vector<mg::Ref<mg::GameObject>> items;
    // Not described above, so the tests read it straight from C++ to count how often Ping really
    // ran.
    int pings = 0;
    void Add(int n) { count += n; }
    void Ping() { ++pings; }
    void Scale(float f) { speed *= f; }
};

// The fixture has the same name as the class it tests, which is why that class is written
// app::Console throughout. The order in which SetUp creates things is part of the expectations:
// Root's Gauge comes first and is what a bare @Gauge means, while the one on "Two words" is
// @Gauge[1].
class Console : public ::testing::Test {
protected:
    void SetUp() override {
        mg::RegisterEngineTypes();
        mg::Registry::Get().Register<Gauge>("Gauge");
        Gauge::total = 0;
        // The scene name and build index 3 are read back through scene.name and scene.buildIndex.
        engine.NewScene("Console", 3);
        root = engine.CreateObject("Root");
        g = root->AddComponent<Gauge>();
        g->count = 2;
        g->speed = 2;
        g->flag = true;
        g->label = "abc";
        g->offset = {1, 2, 3};
        kid = engine.CreateObject("Kid", root);
        kid->SetTag("Enemy");
        two = engine.CreateObject("Two words");
        // The second Gauge. Its target is left empty, which gives the tests a reference that reads
        // as none.
        g1 = two->AddComponent<Gauge>();
        g1->count = 5;
        engine.CreateObject("Inner", two);
        auto* btnObject = engine.CreateObject("Btn");
        button = btnObject->AddComponent<mg::Button>();
        // The Add call carries the argument 3, so a click raises Root's count by 3. Press and
        // release both go to Ping without an argument, so one full press adds 2 to pings.
        button->onClick = {{root, "Add", true, 3}};
        button->onDown = {{root, "Ping", false, 0}};
        button->onUp = {{root, "Ping", false, 0}};
        // Tagged like Kid and Rat but inactive: tag:Enemy must skip it and find two objects, not
        // three.
        auto* off = engine.CreateObject("Off");
        off->SetTag("Enemy");
        off->SetActive(false);
        // Created after Kid, which makes it tag:Enemy[1].
        engine.CreateObject("Rat")->SetTag("Enemy");
        g->target = two;
        // The list holds a child and its own parent. It prints as [/Kid, /Root], so an entry shows
        // the object's name and not its full path.
        g->items = {kid, root};
        g->button = button;
        // Collects output instead of showing it, so tests can compare whole lines. Lines pile up
        // until a test or Get clears them.
        console.print = [this](const std::string& s) { printed.push_back(s); };
    }

    // Runs a single line without the script runner, so a failure comes back in the result's status
    // and message, with no file name or line number added.
    app::Console::Result Run(const std::string& line) { return console.Execute(line); }
    // What `get PATH` prints after "PATH = ", or "error: ..." when it fails.
    std::string Get(const std::string& path) {
        // Drops whatever was collected before, so the one line checked below belongs to this
        // command. A test that still needs earlier output must look at it before calling Get.
        printed.clear();
        auto r = Run("get " + path);
        if (r.status != Status::Ok) return "error: " + r.message;
        // Skips the path and the three characters of " = ". For "@Gauge.count = 2" the path has 12
        // characters, so the text from index 15 on is "2". Anything but exactly one printed line
        // gives "?", which matches no expected value.
        return printed.size() == 1 ? printed[0].substr(path.size() + 3) : "?";
    }

    mg::Engine engine;
    // Must stay below engine: members are built in order of declaration, and the console is
    // constructed from the engine.
    app::Console console{engine};
    std::vector<std::string> printed;
    // Plain pointers to objects and components created through the engine; the fixture does not
    // delete them.
    mg::GameObject *root = nullptr, *kid = nullptr, *two = nullptr;
    Gauge *g = nullptr, *g1 = nullptr;
    mg::Ref<mg::Button> button;
};

TEST_F(Console, PathsReachObjectsComponentsFieldsAndEngineState) {
    engine.store().SetInt("coins", 12);
    Gauge::total = 4;
    // Three frames of 0.1 s give the frame count of 3 and the 0.3 s of scaled and unscaled time
    // expected below.
    for (int i = 0; i < 3; ++i) engine.Frame(0.1f);
    // The values are the printed form: text comes with its quotes, vectors as numbers joined by
    // commas, and a preference that was never stored reads as 0.
    const std::pair<const char*, const char*> cases[] = {
        {"/Root.Gauge.count", "2"},
        {"@Gauge.count", "2"},
        {"@Gauge[1].count", "5"},
        {R"(/"Two words".Gauge.count)", "5"},
        {R"(/"Two words"/Inner.name)", R"("Inner")"},
        {"/Root/Kid.tag", R"("Enemy")"},
        {"@Gauge.target.name", R"("Two words")"},  // references are followed
        {"@Gauge.target.Gauge.count", "5"},
        {"@Gauge.button.interactable", "true"},
        {"@Gauge.items", "[/Kid, /Root]"},
        {"@Gauge.items.count", "2"},
        {"@Gauge.items[0].name", R"("Kid")"},
        {"@Gauge.offset", "1,2,3"},
        {"@Gauge.offset.y", "2"},
        {"@Gauge.gameObject.name", R"("Root")"},
        {"@Gauge.enabled", "true"},
        {"/Off.active", "false"},
        {"/Root/Kid.activeInHierarchy", "true"},
        {"/Root/Kid.position.x", "0"},
        {"Gauge::total", "4"},
        {"pref:coins", "12"},
        {"pref:nothing", "0"},
        {"tag:Enemy", "2"},  // active ones only
        {"tag:Enemy.count", "2"},
        {"tag:Enemy[1].name", R"("Rat")"},
        {"tag:Enemy.active", "true"},
        {"time.frameCount", "3"},
        {"time.timeScale", "1"},
        {"scene.name", R"("Console")"},
        {"scene.buildIndex", "3"},
    };
    for (auto& [path, value] : cases) EXPECT_EQ(Get(path), value) << path;
    // Compared as numbers because 0.1f is not exactly a tenth. If the path failed, Get would
    // return its error text and std::stod would throw, which also fails the test.
    EXPECT_NEAR(std::stod(Get("time.time")), 0.3, 1e-6);
    EXPECT_NEAR(std::stod(Get("time.unscaledTime")), 0.3, 1e-6);
}

TEST_F(Console, PathErrorsNameTheFailingStep) {
    // States the condition behind the "reference is empty" row, although the fixture never fills
    // this field.
    g1->target = nullptr;
    const std::pair<const char*, const char*> cases[] = {
        {"/Nobody", R"(no object named "Nobody")"},
        {"/Root/Nope", R"("Root" has no child "Nope")"},
        {"@Nope", R"(unknown component type "Nope")"},
        {"@Gauge[5]", "no Gauge[5] in the loaded scenes"},
        {"@Gauge.nope", R"(Gauge has no field "nope")"},
        {"@Gauge.items[2]", "index [2] past the end of a list of 2"},
        {"@Gauge.count[0]", "[0] on something that is not a list"},
        {"/Root.Image", R"("Root" has no Image component)"},
        {"/Root.nope", R"(objects have no member "nope")"},
        {"@Gauge[1].target.name", "the reference is empty"},
        {"Nope::x", R"(unknown class "Nope")"},
        {"Gauge::nope", R"(Gauge has no static field "nope")"},
        {"tag:Enemy[2]", "index [2] past the 2 tagged objects"},
        {"time.nope", "time has"},
        {"scene.nope", "scene has"},
        {"nothing", "a path starts with"},
    };
    for (auto& [path, error] : cases) {
        std::string got = Get(path);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" check: for /Nobody the text has to begin with "error: /Nobody: ". The
        // reason itself may stand anywhere in the message, which leaves room for the hints that
        // follow "time has" or "scene has".
        EXPECT_EQ(got.rfind("error: " + std::string(path) + ": ", 0), 0u) << got;
        EXPECT_NE(got.find(error), std::string::npos) << path << " -> " << got;
    }
}

TEST_F(Console, SetTakesTypedValuesAndRefusesTheWrongType) {
    // Two objects with one name, for the checks at the end that a path value stands for one
    // particular object.
    auto* twin1 = engine.CreateObject("Twin");
    auto* twin2 = engine.CreateObject("Twin");
    (void)twin1;
    struct Case {
        const char* command;
        const char* path;   // read back after a successful set
        const char* value;  // what it reads, or the start of the error
    };
    // The rows run in order on the same scene, so later ones build on earlier ones. Setting
    // offset.z to 9 after 4,5,6 reads 4,5,9. Moving Root to y 5 after 1,2,3 shows up as 1,5,3 on
    // Kid, which sits at its parent's origin. Kid is already off when the tag:Enemy row runs, so
    // Rat is the last one it has to switch off. An int takes 7.0 because it is whole, but not 2.5.
    const Case cases[] = {
        {"set @Gauge.count 5", "@Gauge.count", "5"},
        {"set @Gauge.count 7.0", "@Gauge.count", "7"},
        {"set @Gauge.count 2.5", nullptr, R"("count" takes int)"},
        {"set @Gauge.count true", nullptr, R"("count" takes int)"},
        {"set @Gauge.speed 3", "@Gauge.speed", "3"},
        {"set @Gauge.speed 0.25", "@Gauge.speed", "0.25"},
        {"set @Gauge.flag false", "@Gauge.flag", "false"},
        {"set @Gauge.flag 0", nullptr, R"("flag" takes bool)"},
        {R"(set @Gauge.label "two words")", "@Gauge.label", R"("two words")"},
        {"set @Gauge.label 5", nullptr, R"("label" takes string)"},
        {"set @Gauge.offset 4,5,6", "@Gauge.offset", "4,5,6"},
        {"set @Gauge.offset.z 9", "@Gauge.offset", "4,5,9"},
        {"set @Gauge.offset 4,5", nullptr, "bad value 4,5"},
        {"set @Gauge.tint 1,0,0,0.5", "@Gauge.tint", "1,0,0,0.5"},
        {"set @Gauge.target /Rat", "@Gauge.target.name", R"("Rat")"},
        {"set @Gauge.target none", "@Gauge.target", "none"},
        {"set @Gauge.target 3", nullptr, R"("target" takes object reference)"},
        {"set @Gauge.items[1] /Rat", "@Gauge.items[1].name", R"("Rat")"},
        {"set @Gauge.button /Btn", "@Gauge.button.gameObject.name", R"("Btn")"},  // the object's Button
        {"set @Gauge.button /Rat", nullptr, R"("Rat" has no Button)"},
        {"set /Root/Kid.active false", "/Root/Kid.active", "false"},
        {"set /Root/Kid.active 1", nullptr, "active takes true or false"},
        {R"(set /Root.tag "Boss")", "/Root.tag", R"("Boss")"},
        {"set /Root.position 1,2,3", "/Root.position", "1,2,3"},
        {"set /Root.position.y 5", "/Root/Kid.position", "1,5,3"},
        {R"(set /Root.name "x")", nullptr, "/Root.name cannot be set"},
        {"set pref:coins 12", "pref:coins", "12"},
        {"set pref:coins 1.5", nullptr, "store values are integers"},
        {"set time.timeScale 0.5", "time.timeScale", "0.5"},
        {"set time.timeScale -1", nullptr, "timeScale takes a number >= 0"},
        {"set Gauge::total 4", "Gauge::total", "4"},
        {"set @Gauge.enabled false", "@Gauge.enabled", "false"},
        {"set tag:Enemy.active false", "tag:Enemy.count", "0"},
        {"set @Gauge.count", nullptr, "usage: set PATH VALUE"},
    };
    for (const Case& c : cases) {
        auto r = Run(c.command);
        // A row without a path is a command that must be refused; its value is then looked for
        // anywhere in the error message.
        if (c.path) {
            EXPECT_EQ(r.status, Status::Ok) << c.command << ": " << r.message;
            EXPECT_EQ(Get(c.path), c.value) << c.command;
        } else {
            EXPECT_EQ(r.status, Status::Error) << c.command;
            EXPECT_NE(r.message.find(c.value), std::string::npos) << c.command << " -> " << r.message;
        }
    }
    // Checks the engine side directly rather than through the console's own reading. The refused
    // 1.5 for coins and -1 for timeScale must have left the earlier 12 and 0.5 in place.
    EXPECT_FALSE(g->enabled());
    EXPECT_EQ(engine.store().GetInt("coins"), 12);
    EXPECT_FLOAT_EQ(engine.time.timeScale, 0.5f);
    // A path value is that object, not another of the same name.
    ASSERT_EQ(Run("set @Gauge.target /Twin").status, Status::Ok);
    // Root's Gauge was disabled by a row above, yet @Gauge still reaches it.
    EXPECT_EQ(g->target, engine.FindByName("Twin"));
    // With the target on the second twin, the comparison with /Twin has to fail although both
    // names are equal, so references are compared by identity and the path means the first twin.
    g->target = twin2;
    EXPECT_EQ(Run("expect @Gauge.target == /Twin").status, Status::ExpectFailed);
    EXPECT_EQ(Run("expect @Gauge.target != /Twin").status, Status::Ok);
}

TEST_F(Console, ExpectComparesWithEachOperatorWithinTheTolerance) {
    struct Case {
        const char* line;
        Status status;
    };
    // With speed at 2, a difference of 0.00009 still counts as equal and 0.0002 does not. The
    // tolerance applies to the ordering operators too: "< 2.00005" fails because the two count as
    // equal, while ">= 2.00009" holds although 2 is slightly smaller. Comparing a value with the
    // wrong type, or ordering a bool, is an Error and not a failed expectation, which matters for
    // a script's exit code.
    const Case cases[] = {
        {"expect @Gauge.speed == 2.00005", Status::Ok},
        {"expect @Gauge.speed == 2.001", Status::ExpectFailed},
        {"expect @Gauge.speed != 2.00005", Status::ExpectFailed},
        {"expect @Gauge.speed != 2.001", Status::Ok},
        {"expect @Gauge.speed < 2.00005", Status::ExpectFailed},
        {"expect @Gauge.speed < 2.001", Status::Ok},
        {"expect @Gauge.speed <= 2.00005", Status::Ok},
        {"expect @Gauge.speed <= 1.999", Status::ExpectFailed},
        {"expect @Gauge.speed > 1.99995", Status::ExpectFailed},
        {"expect @Gauge.speed > 1.9", Status::Ok},
        {"expect @Gauge.speed >= 2.00009", Status::Ok},
        {"expect @Gauge.speed >= 2.0002", Status::ExpectFailed},
        {"expect @Gauge.count == 2", Status::Ok},
        {"expect @Gauge.count == 2.0", Status::Ok},
        {R"(expect @Gauge.label == "abc")", Status::Ok},
        {R"(expect @Gauge.label < "abd")", Status::Ok},
        {R"(expect @Gauge.label != "abc")", Status::ExpectFailed},
        {"expect @Gauge.flag == true", Status::Ok},
        {"expect @Gauge.flag == false", Status::ExpectFailed},
        {"expect @Gauge.flag < true", Status::Error},
        {"expect @Gauge.flag == 1", Status::Error},
        {"expect @Gauge.label == 3", Status::Error},
        {"expect @Gauge.offset == 1,2,3.00005", Status::Ok},
        {"expect @Gauge.offset == 1,2,3.001", Status::ExpectFailed},
        {R"(expect @Gauge.target == /"Two words")", Status::Ok},
        {"expect @Gauge.target == /Rat", Status::ExpectFailed},
        {"expect @Gauge[1].target == none", Status::Ok},
        {"expect @Gauge.items.count == 2", Status::Ok},
        {"expect tag:Enemy.count >= 2", Status::Ok},
        {"expect @Gauge.count ~ 2", Status::Error},
        {"expect @Gauge.count ==", Status::Error},
        {"expect journal url == 0", Status::Ok},
        {"expect journal url > 0", Status::ExpectFailed},
        {"expect journal url > x", Status::Error},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.line).status, c.status) << c.line;
    auto r = Run("expect @Gauge.speed == 2.001");
    // The message repeats the line and adds the value found, so a failure in a script can be
    // understood without running it again.
    EXPECT_EQ(r.message, "expect @Gauge.speed == 2.001: actual 2");
}

TEST_F(Console, RunScriptExitCodesAndWhereItStopped) {
    struct Case {
        const char* script;
        int code;
        std::vector<std::string> printed;
    };
    // The exit code is 0 when the script runs through, 1 when an expectation fails and 2 when a
    // command is in error. Only the failed expectation is printed with FAIL in front; both kinds
    // of failure name the file and the line, counted from 1.
    const Case cases[] = {
        {"echo  hello there  \n# a comment\n\nset @Gauge.count 1 # trailing comment\nexpect @Gauge.count == 1\n", 0,
         {"hello there"}},
        {"set @Gauge.count 1\nexpect @Gauge.count == 1\nexpect @Gauge.count == 2\nset @Gauge.count 9\n", 1,
         {"FAIL test.mg:3: expect @Gauge.count == 2: actual 1"}},
        {"frames 1\nbogus\nset @Gauge.count 9\n", 2, {R"(test.mg:2: unknown command "bogus")"}},
        {"get /Nobody\n", 2, {R"(test.mg:1: /Nobody: no object named "Nobody")"}},
    };
    for (const Case& c : cases) {
        printed.clear();
        // Starts each script from 0, so a 9 afterwards can only have come from a line behind the
        // failing one.
        g->count = 0;
        std::istringstream in(c.script);
        // The name is used for the messages only; the commands come from the stream.
        EXPECT_EQ(console.RunScript(in, "test.mg"), c.code) << c.script;
        EXPECT_EQ(printed, c.printed) << c.script;
        EXPECT_NE(g->count, 9) << "ran past the failing line: " << c.script;
    }
}

TEST_F(Console, ClickRunsTheButtonOnlyWhenItCanBeClicked) {
    ASSERT_EQ(Run("click /Btn").status, Status::Ok);
    EXPECT_EQ(g->count, 5);  // onClick: Root Add 3
    ASSERT_EQ(Run("click @Gauge.button").status, Status::Ok);  // through a reference field
    EXPECT_EQ(g->count, 8);
    ASSERT_EQ(Run("down /Btn").status, Status::Ok);
    ASSERT_EQ(Run("up /Btn").status, Status::Ok);
    // A release without a press is accepted but calls nothing, so pings stays at 2: one from the
    // press and one from the first release.
    ASSERT_EQ(Run("up /Btn").status, Status::Ok);  // no press to release
    EXPECT_EQ(g->pings, 2);

    printed.clear();
    // A button that cannot be clicked is no error: the command answers Ok and prints a note, so a
    // script goes on. The note repeats the path as it was typed.
    button->interactable = false;
    EXPECT_EQ(Run("click /Btn").status, Status::Ok);
    EXPECT_EQ(Run("down /Btn").status, Status::Ok);
    // Made interactable again so that the next refusal can come only from the inactive object.
    button->interactable = true;
    button->gameObject()->SetActive(false);
    EXPECT_EQ(Run("click /Btn.Button").status, Status::Ok);
    EXPECT_EQ(printed, (std::vector<std::string>{"not clickable /Btn", "not clickable /Btn", "not clickable /Btn.Button"}));
    EXPECT_EQ(g->count, 8);
    EXPECT_EQ(g->pings, 2);

    // An object with no Button at all is an error, unlike a button that is merely blocked.
    auto r = Run("click /Root");
    EXPECT_EQ(r.status, Status::Error);
    EXPECT_EQ(r.message, "/Root has no Button");
}

TEST_F(Console, CallRunsADeclaredOperationWithItsArgument) {
    struct Case {
        const char* line;
        const char* error;  // nullptr: runs
    };
    // The rows without an error text change the gauges, and the totals below add them up. The
    // refused ones cover a fraction for an integer, a word for a number, an argument nobody takes,
    // an unknown operation, a plain field as the target and a path without an operation.
    const Case cases[] = {
        {"call /Root.Gauge.Add 3", nullptr},
        {"call /Root.Add 4", nullptr},  // the first component of the object that declares it
        {"call @Gauge.Add -2", nullptr},
        {"call @Gauge.target.Add 1", nullptr},  // the referenced object's component
        {"call @Gauge.Scale 0.5", nullptr},
        {"call @Gauge.Ping", nullptr},
        {"call @Gauge.Add 2.5", "Add takes an integer"},
        {"call @Gauge.Add x", "Add takes a number"},
        {"call @Gauge.Ping 1", "Ping takes no argument"},
        {"call @Gauge.Nope", "@Gauge has no operation Nope"},
        {"call @Gauge.count.Add", "is not a component or object"},
        {"call Add", "usage: call PATH.Operation [ARG]"},
    };
    for (const Case& c : cases) {
        auto r = Run(c.line);
        if (!c.error) {
            EXPECT_EQ(r.status, Status::Ok) << c.line << ": " << r.message;
        } else {
            EXPECT_EQ(r.status, Status::Error) << c.line;
            EXPECT_NE(r.message.find(c.error), std::string::npos) << c.line << " -> " << r.message;
        }
    }
    // Root's count ends at 7 and the other gauge goes from 5 to 6, so the refused calls added
    // nothing. Speed is 2 times 0.5.
    EXPECT_EQ(g->count, 2 + 3 + 4 - 2);
    EXPECT_EQ(g1->count, 6);
    EXPECT_FLOAT_EQ(g->speed, 1);
    EXPECT_EQ(g->pings, 1);
}

TEST_F(Console, FramesSecondsAndFrameTime) {
    EXPECT_EQ(Run("dt 0.1").status, Status::Ok);
    EXPECT_EQ(Run("seconds 0.5").status, Status::Ok);
    // 0.5 s at 0.1 s a frame must be exactly five frames; rounding in the division must not add a
    // sixth.
    EXPECT_EQ(engine.time.frameCount, 5u);
    EXPECT_EQ(Run("seconds 0.05").status, Status::Ok);  // a part of a frame is a whole frame
    EXPECT_EQ(Run("frames 3").status, Status::Ok);
    // Five frames, one for the 0.05 s and three more make nine.
    EXPECT_EQ(engine.time.frameCount, 9u);
    EXPECT_FLOAT_EQ(engine.time.unscaledDeltaTime, 0.1f);
    // The frame time has an upper limit as well as a lower one, since 2 is refused. Counts must be
    // whole and not negative.
    for (const char* bad : {"dt 0", "dt 2", "dt x", "frames -1", "frames 1.5", "seconds -1", "frames"})
        EXPECT_EQ(Run(bad).status, Status::Error) << bad;
    // None of the refused lines ran a frame before it was rejected.
    EXPECT_EQ(engine.time.frameCount, 9u);
}

TEST_F(Console, RepeatRunsTheRestOfTheLineNTimesAndStopsAtItsFirstFault) {
    ASSERT_EQ(Run("repeat 3 click /Btn").status, Status::Ok);
    EXPECT_EQ(g->count, 2 + 3 * 3);  // onClick: Root Add 3
    // Zero is a valid count: the command succeeds without running anything.
    ASSERT_EQ(Run("repeat 0 click /Btn").status, Status::Ok);
    EXPECT_EQ(g->count, 11);
    printed.clear();
    // The rest of the line is handed on unsplit. The blanks before it go, but the two blanks
    // inside the quotes have to survive.
    ASSERT_EQ(Run("repeat 2 echo  a \"b  c\"").status, Status::Ok);  // the command as written, quotes and all
    EXPECT_EQ(printed, (std::vector<std::string>{"a \"b  c\"", "a \"b  c\""}));
    // Repeats nest and multiply: 2 times 3 times one frame is 6.
    ASSERT_EQ(Run("repeat 2 repeat 3 frames 1").status, Status::Ok);
    EXPECT_EQ(engine.time.frameCount, 6u);

    auto r = Run("repeat 3 click /Root");  // the repeated command's own error, once
    EXPECT_EQ(r.status, Status::Error);
    EXPECT_EQ(r.message, "/Root has no Button");
    // Count is 11 here, so the expectation fails, and repeat passes that status on instead of
    // turning it into an Error.
    EXPECT_EQ(Run("repeat 4 expect @Gauge.count == 12").status, Status::ExpectFailed);
    // A word, a negative number, a fraction and a count one above the limit. All are turned down
    // before the command runs, as the unchanged count and frame number below confirm.
    for (const char* bad : {"repeat x click /Btn", "repeat -1 click /Btn", "repeat 1.5 click /Btn", "repeat 100001 frames 1"}) {
        r = Run(bad);
        EXPECT_EQ(r.status, Status::Error) << bad;
        EXPECT_EQ(r.message, "usage: repeat N COMMAND (N a whole number from 0 to 100000)") << bad;
    }
    // A missing command gets the short usage, without the note on the range of N.
    EXPECT_EQ(Run("repeat 3").message, "usage: repeat N COMMAND");
    EXPECT_EQ(g->count, 11);
    EXPECT_EQ(engine.time.frameCount, 6u);
}

TEST_F(Console, InputCommandsFeedTheInput) {
    EXPECT_EQ(Run("axis Horizontal -0.5").status, Status::Ok);
    EXPECT_FLOAT_EQ(engine.input.Axis("Horizontal"), -0.5f);
    EXPECT_EQ(Run("pointer down").status, Status::Ok);
    EXPECT_TRUE(engine.input.pointerHeld());
    // The press is visible as soon as the command has run, and the frame that follows uses it up.
    // A script that wants a frame to see a fresh press must therefore send it before that frame.
    EXPECT_TRUE(engine.input.pointerDownThisFrame());
    engine.Frame(0.1f);
    EXPECT_FALSE(engine.input.pointerDownThisFrame());
    EXPECT_EQ(Run("pointerx 3").status, Status::Ok);
    EXPECT_FLOAT_EQ(engine.input.mouseX(), 3);
    EXPECT_EQ(Run("pointer sideways").status, Status::Error);
    EXPECT_EQ(Run("axis Horizontal").status, Status::Error);
}

TEST_F(Console, EveryCommandAnswersAWrongWordCountWithItsUsage) {
    // The messages are compared whole, so a change to a command's usage text has to be made here
    // too. "journal all" has an acceptable number of words but the wrong one, and gets the same
    // answer.
    const std::pair<const char*, const char*> cases[] = {
        {"load", "usage: load N|NAME"},
        {"frames 1 2", "usage: frames N"},
        {"seconds", "usage: seconds S"},
        {"dt", "usage: dt SECONDS"},
        {"get", "usage: get PATH"},
        {"set @Gauge.count", "usage: set PATH VALUE"},
        {"call", "usage: call PATH.Operation [ARG]"},
        {"click", "usage: click PATH"},
        {"down a b", "usage: down PATH"},
        {"up", "usage: up PATH"},
        {"axis Horizontal", "usage: axis NAME VALUE"},
        {"pointer", "usage: pointer down|up"},
        {"pointerx", "usage: pointerx VALUE"},
        {"journal a b", "usage: journal | journal clear"},
        {"journal all", "usage: journal | journal clear"},
        {"expect @Gauge.count ==", "usage: expect PATH OP VALUE | expect journal KIND [\"DETAIL\"] OP N"},
        {"expect a b c d", "usage: expect PATH OP VALUE | expect journal KIND [\"DETAIL\"] OP N"},
        {"screenshot", "usage: screenshot FILE"},
        {"help a b", "usage: help [COMMAND]"},
    };
    for (const auto& [line, usage] : cases) {
        auto r = Run(line);
        EXPECT_EQ(r.status, Status::Error) << line;
        EXPECT_EQ(r.message, usage) << line;
    }
}

TEST_F(Console, HelpListsEveryCommandOrTellsOne) {
    ASSERT_EQ(Run("help").status, Status::Ok);
    // Nothing has been printed before this, so the lines belong to help alone. The equal sizes
    // also keep the index into Commands() in range in the loop, which expects help to keep the
    // order of that table.
    ASSERT_EQ(printed.size(), app::Console::Commands().size());
    for (std::size_t i = 0; i < printed.size(); ++i)
        EXPECT_EQ(printed[i].rfind(std::string(app::Console::Commands()[i].usage) + "  -- ", 0), 0u) << printed[i];
    printed.clear();
    ASSERT_EQ(Run("help frames").status, Status::Ok);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], "frames N  -- runs N frames of the frame time");
    // An unknown name is reported as an error of help itself, not with the "unknown command" text
    // a script line would get.
    auto r = Run("help fly");
    EXPECT_EQ(r.status, Status::Error);
    EXPECT_EQ(r.message, "help: no command \"fly\"");
}

}  // namespace
