// The frame loop: lifecycle calls, time, timed calls and routines, on scenes built in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace {

// Steps an mg::Engine by hand and checks which calls reach its components, and on which frame.
// Probe components append lines through g_log, while plain counters cover the calls that come too
// often to log. The fixture points g_log at its own vector before a test and clears it afterwards,
// so a Probe writes only while a test is running. Tests build objects with Make, advance frames
// with Run or FrameWhen, then compare the log or the counters. Reading the log with Take also
// empties it, so later expectations cover only what happened since.
std::vector<std::string>* g_log = nullptr;

// A component that notes its one-off lifecycle calls ("Name.Call@frame") and counts the per-frame ones.
class Probe : public mg::Behaviour {
public:
    // The strings given here are the ones Invoke and StartCoroutine are called with in the tests.
    // "Nope" is left undeclared on purpose, for the tests of unknown names.
    static void Describe(mg::TypeBuilder<Probe>& t) {
        t.op("Ping", &Probe::Ping)
            .routine("Waiter", &Probe::Waiter)
            .routine("Ticker", &Probe::Ticker)
            .routine("Starter", &Probe::Starter);
    }

    // Empty hooks are skipped. A hook runs after its counter has gone up, so a test that checks
    // `p.updates == 2` acts during the second Update, not after it.
    std::function<void(Probe&)> onUpdate, onLateUpdate, onPing, onDestroy, onTick;
    int updates = 0, lates = 0, fixeds = 0, starts = 0, pings = 0, ticks = 0;
    double waitFor = 0.5;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        ++starts;
        Note("Start");
    }
    void FixedUpdate() override {
        // Only the first call is logged, which keeps the expected lists short; `fixeds` holds the
        // full count. Update does the same.
        if (++fixeds == 1) Note("FirstFixed");
    }
    void Update() override {
        if (++updates == 1) Note("FirstUpdate");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        ++lates;
        if (onLateUpdate) onLateUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    // The line is logged before the hook runs, so a hook that destroys further objects puts their
    // lines after this one.
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void Ping() {
        ++pings;
        Note("Ping");
        if (onPing) onPing(*this);
    }

    // Logs w0 inside StartCoroutine, w1 on the frame where game time reaches waitFor, and w2 one
    // frame after that.
    mg::Routine Waiter() {
        Note("w0");
        co_await mg::WaitSeconds{waitFor};
        Note("w1");
        co_await mg::NextFrame{};
        Note("w2");
    }
    // Has no end of its own, so it runs until the engine drops it. `ticks` is one for the start
    // plus one for each frame it was resumed in: started before two frames, it reads 3.
    mg::Routine Ticker() {
        for (;;) {
            ++ticks;
            if (onTick) onTick(*this);
            co_await mg::NextFrame{};
        }
    }
    // Starts the second routine from inside a resumed one. Waiter runs up to its first wait within
    // StartCoroutine, so w0 is logged before s1.
    mg::Routine Starter() {
        Note("s0");
        co_await mg::NextFrame{};
        StartCoroutine("Waiter");
        Note("s1");
    }

    void Note(const std::string& what) {
        // The log vector is destroyed before the engine, being declared after it. With g_log
        // already null by then, a call made while the engine goes away is dropped instead of
        // written to a dead vector.
        if (g_log)
            g_log->push_back(gameObject()->name + "." + what + "@" +
                             std::to_string(mg::Engine::Current().time.frameCount));
    }
};

class Frame : public ::testing::Test {
protected:
    void SetUp() override {
        // Registration goes to the registry reached through Get(), not to the engine member, and
        // is repeated before each test. It comes before any Probe is added.
        mg::Registry::Get().Register<Probe>("FrameProbe");
        g_log = &log;
        engine.NewScene("Test");
    }
    void TearDown() override { g_log = nullptr; }

    // The object is active when the component is added, so Awake and OnEnable are already in the
    // log when this returns. Tests that need a sleeping object create it themselves and deactivate
    // it first.
    Probe* Make(const std::string& name, mg::GameObject* parent = nullptr) {
        return engine.CreateObject(name, parent)->AddComponent<Probe>();
    }
    void Run(int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) engine.Frame(dt);
    }
    // Runs frames until `done` holds; the frame number it first held on, or -1.
    int FrameWhen(const std::function<bool()>& done, float dt, int limit = 200) {
        // Counts from the call, not from the engine's frameCount, so frames run beforehand, such
        // as frozen ones, do not shift the result.
        for (int i = 1; i <= limit; ++i) {
            engine.Frame(dt);
            if (done()) return i;
        }
        return -1;
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    long Count(const std::string& prefix) const {
        // rfind with position 0 can match only at the start of the line. "Fresh.Start" therefore
        // counts "Fresh.Start@3" but not "Fresh2.Start@3".
        return std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
    // Empties the vector in place, so g_log stays valid and later calls go on filling the same
    // log.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    // Takes the lines of the given calls only ("w1" keeps "A.w1@3").
    std::vector<std::string> TakeOnly(const std::vector<std::string>& calls) {
        std::vector<std::string> out;
        for (auto& l : Take()) {
            // For "A.w1@3" the dot is at 1 and the @ at 4, so the text taken is two characters
            // from index 2: "w1". Lines that do not match are dropped for good, since Take has
            // emptied the log.
            auto dot = l.find('.'), at = l.find('@');
            if (std::find(calls.begin(), calls.end(), l.substr(dot + 1, at - dot - 1)) != calls.end()) out.push_back(l);
        }
        return out;
    }

    mg::Engine engine;
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

// ---------------------------------------------------------------- lifecycle

TEST_F(Frame, PlacingRunsAwakeAndOnEnableAtOnceAndStartBeforeTheFirstUpdate) {
    Probe* a = Make("A");
    EXPECT_EQ(Take(), (Lines{"A.Awake@0", "A.OnEnable@0"}));
    Run(1, 0.02f);  // one fixed step per frame
    EXPECT_EQ(Take(), (Lines{"A.Start@1", "A.FirstFixed@1", "A.FirstUpdate@1"}));
    EXPECT_EQ(a->lates, 1);
    Run(3, 0.02f);
    EXPECT_EQ(a->starts, 1);
    // One update from the first frame and three from the next run; Start stays at one.
    EXPECT_EQ(a->updates, 4);
    EXPECT_EQ(a->fixeds, 4);
}

TEST_F(Frame, ComponentAddedDuringUpdateStartsOnTheNextFrameBeforeAnyOfItsUpdates) {
    Probe* late = nullptr;
    Probe* a = Make("A");
    a->onUpdate = [&](Probe& p) {
        if (p.updates == 2) late = Make("B");
    };
    Run(2, 0.02f);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->starts, 0);
    EXPECT_EQ(late->lates, 0);  // not in the LateUpdate of the frame that made it
    Take();
    Run(1, 0.02f);
    EXPECT_EQ(Take(), (Lines{"B.Start@3", "B.FirstFixed@3", "B.FirstUpdate@3"}));
}

TEST_F(Frame, InactiveObjectsAndDisabledComponentsGetNoCallsAndStartRunsOnce) {
    auto* go = engine.CreateObject("A");
    go->SetActive(false);
    auto* a = go->AddComponent<Probe>();
    Run(3, 0.02f);
    EXPECT_TRUE(Take().empty());  // not even Awake while inactive
    EXPECT_EQ(a->updates + a->lates + a->fixeds, 0);

    go->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"A.Awake@3", "A.OnEnable@3"}));
    Run(1, 0.02f);
    EXPECT_EQ(Take(), (Lines{"A.Start@4", "A.FirstFixed@4", "A.FirstUpdate@4"}));

    a->SetEnabled(false);
    EXPECT_EQ(Take(), (Lines{"A.OnDisable@4"}));
    Run(2, 0.02f);
    // The single call comes from frame 4. Frames 5 and 6 passed while the component was disabled
    // and added nothing.
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(a->lates, 1);
    EXPECT_EQ(a->fixeds, 1);
    a->SetEnabled(true);
    EXPECT_EQ(Take(), (Lines{"A.OnEnable@6"}));

    // A child follows its parent's activity; Awake and Start never repeat.
    Take();
    Probe* child = Make("C", go);
    Run(1, 0.02f);
    go->SetActive(false);
    Run(2, 0.02f);
    go->SetActive(true);
    Run(1, 0.02f);
    EXPECT_EQ(a->starts, 1);
    EXPECT_EQ(child->starts, 1);
    // The child updates in frame 7, misses 8 and 9 while its parent is inactive, and updates again
    // in frame 10.
    EXPECT_EQ(child->updates, 2);
    EXPECT_EQ(Take(), (Lines{"C.Awake@6", "C.OnEnable@6", "C.Start@7", "C.FirstFixed@7", "C.FirstUpdate@7",
                             "A.OnDisable@7", "C.OnDisable@7", "A.OnEnable@9", "C.OnEnable@9"}));
}

// Disabling before the first frame postpones Start instead of losing it. Once enabled, Start and
// the first Update fall in the same frame.
TEST_F(Frame, ComponentDisabledBeforeItsStartStartsWhenEnabledAgain) {
    Probe* a = Make("A");
    a->SetEnabled(false);
    Run(2);
    EXPECT_EQ(a->starts, 0);
    a->SetEnabled(true);
    Run(1);
    EXPECT_EQ(a->starts, 1);
    EXPECT_EQ(a->updates, 1);
}

TEST_F(Frame, DestroyTakesEffectAtTheEndOfTheFrameAndDestroyImmediateAtOnce) {
    Probe* a = Make("A");
    Probe* b = Make("B");
    Make("Kid", b->gameObject());
    // Copied out of the component on each LateUpdate because B is gone by the time the count is
    // checked.
    int bLates = 0;
    b->onLateUpdate = [&](Probe& p) { bLates = p.lates; };
    a->onUpdate = [&](Probe& p) {
        if (p.updates == 2) engine.Destroy(b->gameObject());
    };
    Run(1, 0.02f);
    Take();
    Run(1, 0.02f);
    // B still had this frame's LateUpdate; the child goes with it.
    EXPECT_EQ(bLates, 2);
    // Children are torn down before their parent, and each object gets OnDisable before OnDestroy.
    EXPECT_EQ(Take(), (Lines{"Kid.OnDisable@2", "Kid.OnDestroy@2", "B.OnDisable@2", "B.OnDestroy@2"}));
    EXPECT_EQ(engine.FindByName("B"), nullptr);
    EXPECT_EQ(engine.FindByName("Kid"), nullptr);

    engine.DestroyImmediate(a->gameObject());
    EXPECT_EQ(Take(), (Lines{"A.OnDisable@2", "A.OnDestroy@2"}));
    EXPECT_EQ(engine.FindByName("A"), nullptr);
    Run(1);
    EXPECT_EQ(engine.behaviourCount(), 0u);
}

// The object is inactive before the Probe is added, so Awake never ran and there is nothing for
// OnDestroy to pair with.
TEST_F(Frame, OnlyAwokenComponentsGetOnDestroy) {
    auto* go = engine.CreateObject("Sleeper");
    go->SetActive(false);
    go->AddComponent<Probe>();
    engine.Destroy(go);
    Run(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Frame, DestroyingAComponentLeavesItsObject) {
    Probe* a = Make("A");
    engine.Destroy(a);
    EXPECT_NE(a->gameObject()->GetComponent<Probe>(), nullptr);  // until the frame ends
    Run(1);
    EXPECT_TRUE(Logged("A.OnDestroy@1"));
    auto* go = engine.FindByName("A");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
}

struct DelayCase {
    float dt;
    float delay;
    int frame;  // the first frame whose game time reaches the delay
};
// GoogleTest finds this overload by argument type and uses it to print the parameter, so a failure
// shows the step and delay instead of raw bytes.
void PrintTo(const DelayCase& c, std::ostream* os) { *os << "dt " << c.dt << " delay " << c.delay; }

class FrameDelay : public Frame, public ::testing::WithParamInterface<DelayCase> {};

// A delayed Destroy, an Invoke and a WaitSeconds with the same delay must land on the same frame.
// The loop runs three frames past the expected one, so a late result shows its actual frame
// instead of -1. Frame numbers in the log match `i` because the engine is new for each case.
TEST_P(FrameDelay, DelayedDestroyInvokeAndWaitSecondsLandOnTheFrameThatReachesTheirTime) {
    const DelayCase c = GetParam();
    Probe* doomed = Make("Doomed");
    Probe* caller = Make("Caller");
    Probe* waiter = Make("Waiter");
    engine.Destroy(doomed->gameObject(), c.delay);
    caller->Invoke("Ping", c.delay);
    waiter->waitFor = c.delay;
    ASSERT_TRUE(waiter->StartCoroutine("Waiter"));
    int destroyed = -1, pinged = -1, resumed = -1;
    for (int i = 1; i <= c.frame + 3; ++i) {
        engine.Frame(c.dt);
        // Looked up by name because the object may already be gone. The check for a negative value
        // keeps the first frame on which it was missing.
        if (destroyed < 0 && !engine.FindByName("Doomed")) destroyed = i;
        if (pinged < 0 && caller->pings) pinged = i;
        if (resumed < 0 && Logged("Waiter.w1@" + std::to_string(i))) resumed = i;
    }
    EXPECT_EQ(destroyed, c.frame);
    EXPECT_EQ(pinged, c.frame);
    EXPECT_EQ(resumed, c.frame);
}

// With steps of 0.1, a delay of 0.25 is not reached at 0.2, so it lands on frame 3. Exact
// multiples test rounding: five steps of 0.02f add up to about 0.0999999978, just under 0.1f at
// about 0.1000000015, yet frame 5 is expected.
INSTANTIATE_TEST_SUITE_P(Delays, FrameDelay,
                         ::testing::Values(DelayCase{1.0f / 60, 0.05f, 3}, DelayCase{0.02f, 0.1f, 5},
                                           DelayCase{0.02f, 1.0f, 50}, DelayCase{0.1f, 0.3f, 3},
                                           DelayCase{1.0f / 30, 1.0f, 30}, DelayCase{0.1f, 0.25f, 3}));

TEST_F(Frame, DelayedDestroyRunsOnGameTime) {
    Probe* a = Make("A");
    engine.Destroy(a->gameObject(), 0.5f);
    engine.time.timeScale = 0;
    Run(100, 0.1f);
    EXPECT_NE(engine.FindByName("A"), nullptr);
    engine.time.timeScale = 1;
    // The hundred frozen frames add no game time, so the whole 0.5 is still to come: five frames
    // of 0.1.
    EXPECT_EQ(FrameWhen([&] { return !engine.FindByName("A"); }, 0.1f), 5);
}

TEST_F(Frame, ObjectsDestroyedDuringUpdateDoNotBreakTheFrame) {
    // A spawner that destroys what it made in the same frame, the next object in the update list, one already
    // updated, itself, and the same object twice.
    Probe* before = Make("Before");
    Probe* spawner = Make("Spawner");
    Probe* after = Make("After");
    Probe* other = Make("Other");
    // Kept outside the probes, which are destroyed before the checks.
    int afterUpdates = 0, spawnerLates = 0;
    after->onUpdate = [&](Probe& p) { afterUpdates = p.updates; };
    spawner->onLateUpdate = [&](Probe& p) { spawnerLates = p.lates; };
    spawner->onUpdate = [&](Probe& p) {
        if (p.updates == 1) {
            // One object is queued for the end of the frame and the other removed on the spot,
            // both while the update list is being walked. Neither may reach Start.
            engine.Destroy(Make("Fresh")->gameObject());
            engine.DestroyImmediate(Make("Fresh2")->gameObject());
        }
        if (p.updates == 2) {
            engine.DestroyImmediate(after->gameObject());
            engine.DestroyImmediate(before->gameObject());
            // The object is queued, destroyed at once, then queued again. Its OnDestroy must still
            // be logged exactly once.
            engine.Destroy(other->gameObject());
            engine.DestroyImmediate(other->gameObject());
            engine.Destroy(other->gameObject());
            engine.DestroyImmediate(p.gameObject());
        }
    };
    Run(2);
    EXPECT_EQ(afterUpdates, 1);  // destroyed before its turn in frame 2
    EXPECT_EQ(spawnerLates, 1);  // no LateUpdate after destroying itself
    Run(2);
    EXPECT_EQ(engine.behaviourCount(), 0u);
    EXPECT_EQ(Count("Other.OnDestroy"), 1);
    EXPECT_EQ(Count("Fresh.Start") + Count("Fresh2.Start"), 0);
}

TEST_F(Frame, ObjectsMadeAndDestroyedInOneFrameAreForgottenBeforeTheirStart) {
    Probe* a = Make("A");
    // LateUpdate comes after the frame's Start calls, so these objects would start on the
    // following frame at the earliest. Both are gone by then, and only A is left in the count.
    a->onLateUpdate = [&](Probe& p) {
        if (p.lates == 1) engine.Destroy(Make("Short")->gameObject());
        if (p.lates == 2) engine.DestroyImmediate(Make("Shorter")->gameObject());
    };
    Run(4);
    EXPECT_EQ(Count("Short.Start") + Count("Shorter.Start"), 0);
    EXPECT_EQ(engine.behaviourCount(), 1u);
}

TEST_F(Frame, ChildDestroyingItsParentImmediatelyWhileBeingDestroyed) {
    Probe* parent = Make("Parent");
    Probe* child = Make("Child", parent->gameObject());
    // Children go first, so this hook asks for the parent while the parent's own destruction is
    // under way. The nested request must not run either OnDestroy a second time.
    child->onDestroy = [&](Probe&) { engine.DestroyImmediate(parent->gameObject()); };
    engine.DestroyImmediate(parent->gameObject());
    EXPECT_EQ(engine.FindByName("Parent"), nullptr);
    EXPECT_EQ(Count("Parent.OnDestroy"), 1);
    EXPECT_EQ(Count("Child.OnDestroy"), 1);
    Run(1);
    EXPECT_EQ(engine.behaviourCount(), 0u);
}

// ---------------------------------------------------------------- time

TEST_F(Frame, DeltaTimeFollowsTheTimeScaleAndUnscaledTimeAlwaysRuns) {
    Run(10, 0.1f);
    EXPECT_NEAR(engine.time.time, 1.0, 1e-6);
    engine.time.timeScale = 0.5f;
    Run(10, 0.1f);
    EXPECT_FLOAT_EQ(engine.time.deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(engine.time.unscaledDeltaTime, 0.1f);
    // Ten frames at full speed give 1.0, and ten at half speed add 0.5. Unscaled time adds 1.0 for
    // each of the three runs, hence 3.0 below.
    EXPECT_NEAR(engine.time.time, 1.5, 1e-6);
    mg::Time::SetTimeScale(0);
    Run(10, 0.1f);
    EXPECT_EQ(engine.time.deltaTime, 0.0f);
    EXPECT_NEAR(engine.time.time, 1.5, 1e-6);
    EXPECT_NEAR(engine.time.unscaledTime, 3.0, 1e-6);
    EXPECT_EQ(engine.time.frameCount, 30u);
    // A negative scale is clamped to zero, so game time cannot run backwards.
    mg::Time::SetTimeScale(-2);
    EXPECT_EQ(mg::Time::timeScale(), 0.0f);
}

struct FixedCase {
    float dt;
    float timeScale;
    int frames;
    int steps;
};
void PrintTo(const FixedCase& c, std::ostream* os) { *os << "dt " << c.dt << " scale " << c.timeScale; }

class FrameFixed : public Frame, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FrameFixed, FixedStepsOf20msComeFromAnAccumulatorOfGameTime) {
    const FixedCase c = GetParam();
    Probe* a = Make("A");
    engine.time.timeScale = c.timeScale;
    Run(c.frames, c.dt);
    EXPECT_EQ(a->fixeds, c.steps);
}

// Sixty frames of 1/60 make one second, which is 50 steps of 0.02, or 25 at half speed. A frame of
// 0.1 has to take five steps, while at 1/144 many frames take none.
INSTANTIATE_TEST_SUITE_P(Steps, FrameFixed,
                         ::testing::Values(FixedCase{1.0f / 60, 1, 60, 50}, FixedCase{1.0f / 60, 0.5f, 60, 25},
                                           FixedCase{1.0f / 60, 0, 60, 0}, FixedCase{0.02f, 1, 100, 100},
                                           FixedCase{0.1f, 1, 10, 50}, FixedCase{1.0f / 144, 1, 144, 50}));

// ---------------------------------------------------------------- timed calls

TEST_F(Frame, InvokeFiresOnGameTimeAndNotWhileTimeIsFrozen) {
    Probe* a = Make("A");
    a->Invoke("Ping", 0.3f);
    EXPECT_TRUE(a->IsInvoking("Ping"));
    engine.time.timeScale = 0;
    Run(50, 0.1f);
    EXPECT_EQ(a->pings, 0);
    engine.time.timeScale = 1;
    EXPECT_EQ(FrameWhen([&] { return a->pings > 0; }, 0.1f), 3);
    EXPECT_FALSE(a->IsInvoking("Ping"));
    Run(10, 0.1f);
    EXPECT_EQ(a->pings, 1);
}

TEST_F(Frame, InvokeRepeatingUntilCancelled) {
    Probe* a = Make("A");
    a->InvokeRepeating("Ping", 0.1f, 0.2f);
    Run(10, 0.1f);  // 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(a->pings, 5);
    EXPECT_TRUE(a->IsInvoking("Ping"));
    a->CancelInvoke("Ping");
    EXPECT_FALSE(a->IsInvoking("Ping"));
    Run(10, 0.1f);
    EXPECT_EQ(a->pings, 5);

    a->InvokeRepeating("Ping", 0, 0.1f);
    a->Invoke("Ping", 0.05f);
    // Without a name, both the repeating and the single call are dropped.
    a->CancelInvoke();
    Run(5, 0.1f);
    EXPECT_EQ(a->pings, 5);
    EXPECT_FALSE(a->IsInvoking("Ping"));
}

TEST_F(Frame, RepeatingCallsFasterThanTheFrameKeepUpAndLetOtherCallsThrough) {
    Probe* fast = Make("Fast");
    Probe* other = Make("Other");
    fast->InvokeRepeating("Ping", 0, 0.005f);
    other->Invoke("Ping", 0.05f);
    EXPECT_EQ(FrameWhen([&] { return other->pings > 0; }, 1.0f / 60, 60), 3);
    Run(57);
    // The 3 frames above and these 57 make 60, or 1.0 second. That is 200 periods of 0.005 plus
    // the call at time 0.
    EXPECT_EQ(fast->pings, 201);  // 0, 0.005, ..., 1.0
}

// A huge time scale once kept the frame catching a repeating call up one period at a time, for ever once the time
// was so large that adding a period left it unchanged: a call far behind fires once and goes on after now.
TEST_F(Frame, RepeatingCallFarBehindCatchesUpInOneStep) {
    // At scale 1e6 one frame covers about 16,667 seconds, or some 1.7 million periods of 0.01. The
    // bounds ask for at least one call a frame on average and at most 62, so the backlog must be
    // skipped, not played out.
    for (float scale : {1e6f, 1e20f, 3e38f}) {
        Probe* a = Make("A");
        a->InvokeRepeating("Ping", 0, 0.01f);
        engine.time.timeScale = scale;
        Run(5);
        EXPECT_GE(a->pings, 5) << scale;
        EXPECT_LE(a->pings, 5 * 62) << scale;
        EXPECT_TRUE(a->IsInvoking("Ping")) << scale;
        engine.time.timeScale = 1;
        // Drops A with its repeating call, and the clock goes back to zero so the next scale does
        // not start from an enormous time.
        engine.NewScene("Next");
        engine.time.time = 0;
    }
}

TEST_F(Frame, TimedCallsRunWhileTheObjectIsInactiveAndEndWithTheComponent) {
    Probe* a = Make("A");
    a->Invoke("Ping", 0.2f);
    // An inactive object still receives its Invoke, unlike a routine, which stops on deactivation.
    a->gameObject()->SetActive(false);
    Run(3, 0.1f);
    EXPECT_EQ(a->pings, 1);

    Probe* b = Make("B");
    b->InvokeRepeating("Ping", 0.2f, 0.1f);
    engine.Destroy(b);
    Probe* c = Make("C");
    c->Invoke("Ping", 0.1f);
    engine.DestroyImmediate(c->gameObject());
    Probe* d = Make("D");
    d->InvokeRepeating("Ping", 0.2f, 0.1f);
    Run(1, 0.1f);
    engine.NewScene("Next");  // the scene goes, and its calls with it
    Run(5, 0.1f);
    EXPECT_EQ(Count("B.Ping"), 0);
    EXPECT_EQ(Count("C.Ping"), 0);
    EXPECT_EQ(Count("D.Ping"), 0);
}

TEST_F(Frame, ACallScheduledFromAFiringCallWaitsForALaterFrame) {
    Probe* a = Make("A");
    // Re-books itself with no delay. If the new call could fire in the same frame, the frame would
    // never finish; instead there is one Ping per frame, five after five frames.
    a->onPing = [](Probe& p) { p.Invoke("Ping", 0); };
    a->Invoke("Ping", 0);
    Run(1);
    EXPECT_EQ(a->pings, 1);
    Run(4);
    EXPECT_EQ(a->pings, 5);
    EXPECT_TRUE(Logged("A.Ping@5"));
}

TEST_F(Frame, InvokeOfAnUndeclaredOperationWarns) {
    Probe* a = Make("A");
    a->Invoke("Nope", 0);
    EXPECT_EQ(engine.journal.Count("log.warning"), 1u);
    EXPECT_FALSE(a->IsInvoking("Nope"));
}

// ---------------------------------------------------------------- routines

TEST_F(Frame, RoutineWaitsOnGameTimeAndForTheNextFrame) {
    Probe* a = Make("A");
    a->waitFor = 0.5;
    Run(1, 0.1f);
    ASSERT_TRUE(a->StartCoroutine("Waiter"));
    EXPECT_TRUE(Logged("A.w0@1"));  // runs at once up to its first wait
    engine.time.timeScale = 0;
    // Frozen frames 2 to 21 do not use up the wait. Started at game time 0.1, the routine is due
    // at 0.6, five running frames later, on frame 26.
    Run(20, 0.1f);
    engine.time.timeScale = 1;
    Take();
    Run(7, 0.1f);
    EXPECT_EQ(TakeOnly({"w0", "w1", "w2"}), (Lines{"A.w1@26", "A.w2@27"}));
}

TEST_F(Frame, RoutineStartedDuringUpdateResumesOnTheNextFrame) {
    Probe* a = Make("A");
    a->onUpdate = [](Probe& p) {
        if (p.updates == 2) p.StartCoroutine("Ticker");
    };
    Run(2);
    // The one tick comes from StartCoroutine itself. The routine must not be resumed again later
    // in the frame that started it.
    EXPECT_EQ(a->ticks, 1);
    Run(3);
    EXPECT_EQ(a->ticks, 4);
}

TEST_F(Frame, StopCoroutineByNameStopsOnlyThatRoutine) {
    Probe* a = Make("A");
    a->waitFor = 0.2;
    a->StartCoroutine("Ticker");
    a->StartCoroutine("Waiter");
    Run(1, 0.1f);
    a->StopCoroutine("Ticker");
    Run(5, 0.1f);
    // One tick at the start and one in the frame before the stop. Waiter is untouched and reaches
    // w2 on frame 3.
    EXPECT_EQ(a->ticks, 2);
    EXPECT_TRUE(Logged("A.w2@3"));

    a->StartCoroutine("Ticker");
    a->StartCoroutine("Ticker");
    a->StopAllCoroutines();
    Run(3, 0.1f);
    // The two new routines tick once each as they start, taking the count from 2 to 4, and are
    // stopped before any frame can resume them.
    EXPECT_EQ(a->ticks, 4);
}

TEST_F(Frame, RoutinesStopWhenTheObjectIsDeactivatedOrDestroyed) {
    Probe* a = Make("A");
    a->StartCoroutine("Ticker");
    Run(2);
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    Run(3);
    EXPECT_EQ(a->ticks, 3);  // not resumed by reactivation
    EXPECT_FALSE(a->StartCoroutine("Nope"));
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->StartCoroutine("Ticker"));  // an inactive object starts none

    Probe* b = Make("B");
    b->waitFor = 0.1;
    b->StartCoroutine("Waiter");
    b->StartCoroutine("Ticker");
    engine.DestroyImmediate(b->gameObject());
    Probe* c = Make("C");
    int cTicks = 0;
    c->onTick = [&](Probe&) { ++cTicks; };
    c->StartCoroutine("Ticker");
    engine.Destroy(c->gameObject());
    // Ten frames of 1/60 pass B's wait of 0.1, so a surviving Waiter would have logged w1 by now.
    Run(10);
    EXPECT_EQ(Count("B.w1"), 0);
    EXPECT_EQ(cTicks, 2);  // once at the start, once in the frame that ended with its destroy
}

TEST_F(Frame, ARoutineThatStartsAnother) {
    Probe* a = Make("A");
    a->waitFor = 0.2;
    a->StartCoroutine("Starter");
    Run(1, 0.1f);
    EXPECT_EQ(TakeOnly({"s0", "s1", "w0", "w1", "w2"}), (Lines{"A.s0@0", "A.w0@1", "A.s1@1"}));
    Run(4, 0.1f);
    // Waiter began on frame 1 at game time 0.1, so its wait of 0.2 ends at 0.3, on frame 3. The
    // lines checked above are not repeated, as TakeOnly removed them.
    EXPECT_EQ(TakeOnly({"s0", "s1", "w0", "w1", "w2"}), (Lines{"A.w1@3", "A.w2@4"}));
}

}  // namespace
