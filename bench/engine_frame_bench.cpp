// Benchmarks of the frame loop itself: the cost the engine adds per component per frame, and timed calls.
// Goals on a release build, one core: under 5 ns per component per frame with an empty Update, and under 100 ns
// per timed call, scheduled and fired.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A component that does nothing each frame: what is left is the engine's own cost.
class EmptyUpdate : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<EmptyUpdate>&) {}
    void Update() override {}
};

// A component with a few declared operations; timed calls fire the last one, so the lookup by name is not a
// lucky first hit.
class Caller : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<Caller>& t) {
        t.op("Open", &Caller::Open).op("Close", &Caller::Close).op("Fire", &Caller::Fire);
    }
    void Open() {}
    void Close() {}
    void Fire() { ++fired; }
    static inline std::uint64_t fired = 0;
};

const mg::TypeInfo& EmptyUpdateType() {
    static const mg::TypeInfo& t = mg::Registry::Get().Register<EmptyUpdate>("BenchEmptyUpdate");
    return t;
}

const mg::TypeInfo& CallerType() {
    static const mg::TypeInfo& t = mg::Registry::Get().Register<Caller>("BenchCaller");
    return t;
}

// One frame of `objects` objects carrying `perObject` empty components each (10,000 components either way).
void BM_EmptyUpdateFrame(benchmark::State& state) {
    const auto objects = static_cast<int>(state.range(0));
    const auto perObject = static_cast<int>(state.range(1));
    const mg::TypeInfo& type = EmptyUpdateType();
    mg::Engine engine;
    engine.NewScene("Bench");
    for (int i = 0; i < objects; ++i) {
        mg::GameObject* go = engine.CreateObject("Object" + std::to_string(i));
        for (int k = 0; k < perObject; ++k) go->AddComponent(type);
    }
    engine.Frame(kFrame);  // the Start() calls
    const auto components = static_cast<double>(engine.behaviourCount());
    if (components != static_cast<double>(objects) * perObject) state.SkipWithError("components missing");
    for (auto _ : state) engine.Frame(kFrame);
    state.counters["components"] = components;
    state.counters["ns_per_component"] = benchmark::Counter(
        components, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EmptyUpdateFrame)->Args({10000, 1})->Args({1000, 10})->Unit(benchmark::kMicrosecond);

// 10,000 Invoke calls by name on 1,000 components, due over the next `spread` frames, then frames until all have
// fired. The frames' own cost over those 1,000 components is included (a few microseconds). The goal is for calls
// due within a few frames; the two-second spread shows calls that wait among many others for longer.
void BM_TimedCalls(benchmark::State& state) {
    const auto spread = static_cast<int>(state.range(0));
    constexpr int kObjects = 1000;
    constexpr int kCallsEach = 10;
    const mg::TypeInfo& type = CallerType();
    mg::Engine engine;
    engine.NewScene("Bench");
    std::vector<mg::Behaviour*> callers;
    for (int i = 0; i < kObjects; ++i) callers.push_back(engine.CreateObject("Caller")->AddComponent(type));
    engine.Frame(kFrame);
    std::uint64_t frames = 0;
    for (auto _ : state) {
        const std::uint64_t before = Caller::fired;
        for (int k = 0; k < kCallsEach; ++k)
            for (int i = 0; i < kObjects; ++i)
                callers[static_cast<std::size_t>(i)]->Invoke("Fire", static_cast<float>((i + k) % spread) * kFrame);
        for (int f = 0; f < spread + 60 && engine.pendingTimedCalls() > 0; ++f) {
            engine.Frame(kFrame);
            ++frames;
        }
        if (Caller::fired - before != kObjects * kCallsEach) state.SkipWithError("calls lost");
    }
    state.counters["frames_per_batch"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["ns_per_call"] = benchmark::Counter(
        kObjects * kCallsEach, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TimedCalls)->ArgName("spread")->Arg(5)->Arg(120)->Unit(benchmark::kMicrosecond);

// A frame in which one repeating call fires while 10,000 others wait far ahead: what waiting calls cost a frame.
void BM_FrameWithWaitingCalls(benchmark::State& state) {
    constexpr int kWaiting = 10000;
    const mg::TypeInfo& type = CallerType();
    mg::Engine engine;
    engine.NewScene("Bench");
    mg::Behaviour* caller = engine.CreateObject("Caller")->AddComponent(type);
    // Far enough ahead that no run of the benchmark reaches them (a day and more of game time).
    for (int i = 0; i < kWaiting; ++i) caller->Invoke("Open", 1.0e6f + 10.0f * static_cast<float>(i));
    caller->InvokeRepeating("Fire", 0, kFrame);
    engine.Frame(kFrame);
    const std::uint64_t before = Caller::fired;
    for (auto _ : state) engine.Frame(kFrame);
    if (Caller::fired - before < static_cast<std::uint64_t>(state.iterations()))
        state.SkipWithError("the repeating call stalled");
    state.counters["waiting"] = static_cast<double>(engine.pendingTimedCalls() - 1);
}
BENCHMARK(BM_FrameWithWaitingCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
