// A chase scene in the form physics engines are commonly compared on: N creatures on character controllers chase a
// player, each moving and then casting a ray at the player in the same Update. One physics step per frame.
//
// - Ground: a static box 400 x 1 x 400, its top at y = 0.
// - Player: a capsule (radius 0.4, height 1.6) moved by code on a circle of radius 15 at 0.5 rad/s.
// - N chasers on a ring 20..80 units out (radii scaled by sqrt(N / 500), so the density stays the same), each a
//   character controller (radius 0.4, height 0.8): turn towards the player, walk forward at 5 units/s unless within
//   3 units, then cast a ray from 0.5 above itself to the player, counting hits on the player.
// - 50 sphere triggers (radius 2) on the player's circle, counting enters.
//
// BM_CharacterChaseDense keeps the ring at 20..80 units whatever N is: a crowd that thickens round the player as N
// grows, where each move has many neighbours to sweep against.
//
// movesFirst:1 is the floor of the same scene: every chaser moves in Update and casts in LateUpdate, so all the
// moves of a frame come before all its rays. Each iteration builds the scene, runs 60 frames of warm-up and times
// 300 frames; ms_per_frame is wall-clock, cpu_ms_per_frame the thread's CPU time.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kWarmUp = 60, kTimed = 300;

struct ChaseCounts {
    long hits = 0, enters = 0;
};

class ChasePlayer : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<ChasePlayer>&) {}
    float angle = 0;
    void Update() override {
        angle += 0.5f * mg::Time::deltaTime();
        gameObject()->SetPosition({15 * std::cos(angle), 0.8f, 15 * std::sin(angle)});
    }
};

class ChaseCreature : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<ChaseCreature>&) {}
    mg::GameObject* player = nullptr;
    ChaseCounts* counts = nullptr;
    bool movesFirst = false;

    void Update() override {
        if (!cc) cc = gameObject()->GetComponent<mg::CharacterController>();
        const float dt = mg::Time::deltaTime();
        mg::GameObject* me = gameObject();
        mg::Vec3 to = player->position() - me->position();
        to.y = 0;
        if (to.Length() > 1e-4f) {
            const float yaw = std::atan2(to.x, to.z) * 57.29578f;
            me->SetRotation(mg::Slerp(me->rotation(), mg::Quat::Euler(0, yaw, 0), std::min(9 * dt, 1.0f)));
        }
        if (to.Length() > 3) {
            mg::Vec3 f = me->forward();
            f.y = 0;
            cc->Move(f.Normalized() * (5 * dt));
        }
        if (!movesFirst) Cast();
    }
    void LateUpdate() override {
        if (movesFirst) Cast();
    }

private:
    void Cast() {
        const mg::Vec3 from = gameObject()->position() + mg::Vec3{0, 0.5f, 0}, to = player->position() - from;
        mg::RaycastHit hit;
        if (mg::Physics::Raycast(from, to, hit, to.Length()) && hit.gameObject == player) ++counts->hits;
    }
    mg::CharacterController* cc = nullptr;
};

class ChaseZone : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<ChaseZone>&) {}
    ChaseCounts* counts = nullptr;
    void OnTriggerEnter(mg::Collider&) override { ++counts->enters; }
};

struct ChaseScene {
    mg::Engine engine;
    ChaseCounts counts;

    ChaseScene(int n, bool movesFirst, bool dense = false) {
        mg::RegisterPhysicsTypes();
        auto& reg = mg::Registry::Get();
        const mg::TypeInfo& playerType = reg.Register<ChasePlayer>("BenchChasePlayer");
        const mg::TypeInfo& creatureType = reg.Register<ChaseCreature>("BenchChaseCreature");
        const mg::TypeInfo& zoneType = reg.Register<ChaseZone>("BenchChaseZone");
        engine.AddSystem(std::make_unique<mg::PhysicsSystem>());
        engine.time.fixedDeltaTime = kStep;
        engine.NewScene("Chase");
        auto spawn = [&](const std::string& name, mg::Vec3 at) {
            auto* go = engine.CreateObject(name);
            go->SetActive(false);
            go->localPosition = at;
            return go;
        };
        auto* ground = spawn("Ground", {0, -0.5f, 0});
        ground->AddComponent<mg::BoxCollider>()->size = {400, 1, 400};
        ground->SetActive(true);

        auto* player = spawn("Player", {15, 0.8f, 0});
        auto* capsule = player->AddComponent<mg::CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 1.6f;
        player->AddComponent(playerType);
        player->SetActive(true);

        std::mt19937 rng(1234);
        const float scale = dense ? 1.0f : std::sqrt(static_cast<float>(n) / 500.0f);
        std::uniform_real_distribution<float> radius(20 * scale, 80 * scale), angle(0, 6.2831853f);
        for (int i = 0; i < n; ++i) {
            const float r = radius(rng), a = angle(rng);
            auto* go = spawn("Chaser" + std::to_string(i), {r * std::cos(a), 0.01f, r * std::sin(a)});
            auto* cc = go->AddComponent<mg::CharacterController>();
            cc->radius = 0.4f;
            cc->height = 0.8f;
            cc->center = {0, 0.4f, 0};
            auto* c = static_cast<ChaseCreature*>(go->AddComponent(creatureType));
            c->player = player;
            c->counts = &counts;
            c->movesFirst = movesFirst;
            go->SetActive(true);
        }
        for (int i = 0; i < 50; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 50;
            auto* go = spawn("Zone" + std::to_string(i), {15 * std::cos(a), 0.8f, 15 * std::sin(a)});
            auto* s = go->AddComponent<mg::SphereCollider>();
            s->radius = 2;
            s->isTrigger = true;
            static_cast<ChaseZone*>(go->AddComponent(zoneType))->counts = &counts;
            go->SetActive(true);
        }
    }
};

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void ChaseFrames(benchmark::State& state, bool dense) {
    const int n = static_cast<int>(state.range(0));
    const bool movesFirst = state.range(1) != 0;
    double wall = 0, cpu = 0;
    ChaseCounts counts;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<ChaseScene>(n, movesFirst, dense);
        for (int i = 0; i < kWarmUp; ++i) scene->engine.Frame(kStep);
        scene->counts = {};
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadSeconds();
        for (int i = 0; i < kTimed; ++i) scene->engine.Frame(kStep);
        cpu += ThreadSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        counts = scene->counts;
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations()) * kTimed;
    state.counters["ms_per_frame"] = 1e3 * wall / frames;
    state.counters["cpu_ms_per_frame"] = 1e3 * cpu / frames;
    state.counters["hits"] = static_cast<double>(counts.hits);
    state.counters["enters"] = static_cast<double>(counts.enters);
}
void BM_CharacterChaseFrame(benchmark::State& state) { ChaseFrames(state, false); }
BENCHMARK(BM_CharacterChaseFrame)
    ->ArgNames({"n", "movesFirst"})
    ->ArgsProduct({{100, 500, 1000, 2000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_CharacterChaseDense(benchmark::State& state) { ChaseFrames(state, true); }
BENCHMARK(BM_CharacterChaseDense)
    ->ArgNames({"n", "movesFirst"})
    ->ArgsProduct({{500, 1000, 2000, 4000}, {0}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
