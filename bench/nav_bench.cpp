// Navigation at level scale. Building the mesh of a 200 x 200 level (flat ground with 300 boxes of assorted sizes
// and heights, some low enough to climb onto): goal under 200 ms with the default settings, all hardware threads.
// And the per-frame cost of 500 agents chasing one moving target, each setting its destination every frame as a
// chasing creature does (one iteration is one engine frame; the crowd's steering and avoidance dominate). No goal
// is set for it: it is reported so that level designers know what a crowd costs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/nav_types.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHalf = 100.0f;  // the level spans -100..100 on x and z

void AddBox(mg::TriangleSoup& s, mg::Vec3 lo, mg::Vec3 hi) {
    const int b = static_cast<int>(s.vertices.size());
    for (int i = 0; i < 8; ++i)
        s.vertices.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    const int faces[6][4] = {{0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& q : faces) {
        s.indices.insert(s.indices.end(), {b + q[0], b + q[1], b + q[2], b + q[0], b + q[2], b + q[3]});
        s.areas.insert(s.areas.end(), {1, 1});  // static colliders: every face may be walked where flat enough
    }
}

const mg::TriangleSoup& Level() {
    static const mg::TriangleSoup level = [] {
        mg::TriangleSoup s;
        s.vertices = {{-kHalf, 0, -kHalf}, {-kHalf, 0, kHalf}, {kHalf, 0, kHalf}, {kHalf, 0, -kHalf}};
        s.indices = {0, 1, 2, 0, 2, 3};
        s.areas = {1, 1};
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-kHalf + 5, kHalf - 5), size(0.5f, 4.0f), height(0.3f, 3.0f);
        for (int i = 0; i < 300; ++i) {
            float x = pos(rng), z = pos(rng), w = size(rng), d = size(rng), h = height(rng);
            AddBox(s, {x - w, 0, z - d}, {x + w, h, z + d});
        }
        return s;
    }();
    return level;
}

void BM_NavMeshBuild(benchmark::State& state) {
    mg::NavMeshBuildSettings settings;
    settings.threads = static_cast<int>(state.range(0));
    int polygons = 0, tiles = 0;
    for (auto _ : state) {
        auto mesh = mg::NavMesh::Build(Level(), settings);
        polygons = mesh->polygonCount();
        tiles = mesh->tileCount();
        benchmark::DoNotOptimize(mesh.get());
    }
    if (polygons == 0) state.SkipWithError("nothing built");
    state.counters["polygons"] = polygons;
    state.counters["tiles"] = tiles;
    state.counters["triangles"] = static_cast<double>(Level().indices.size() / 3);
}
// 0: one thread per hardware thread (what a scene load uses); 1: a single thread, for comparison.
BENCHMARK(BM_NavMeshBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Sets its agent's destination to the shared target every frame.
class Chaser : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<Chaser>&) {}
    void Update() override {
        if (!agent) agent = gameObject()->GetComponent<mg::NavMeshAgent>();
        agent->SetDestination(target);
    }
    static inline mg::Vec3 target;
    mg::Ref<mg::NavMeshAgent> agent;
};

void BM_ChaseFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int quality = static_cast<int>(state.range(1));
    mg::RegisterNavTypes();
    mg::Registry::Get().Register<Chaser>("BenchChaser");
    mg::Engine engine;
    engine.AddSystem(std::make_unique<mg::NavSystem>());
    mg::NavSystem* nav = mg::NavSystem::Of(engine);
    engine.NewScene("Bench");
    nav->SetMesh(mg::NavMesh::Build(Level()));

    // Agents spread over the level on the mesh; the target runs a wide circle at 4 units per second.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-kHalf + 2, kHalf - 2);
    for (int placed = 0; placed < count;) {
        mg::NavMeshHit hit;
        if (!nav->mesh()->Sample({pos(rng), 0, pos(rng)}, hit, 2, mg::kNavAllAreas)) continue;
        mg::GameObject* go = engine.CreateObject("Chaser" + std::to_string(placed++));
        go->SetPosition(hit.position);
        auto* agent = go->AddComponent<mg::NavMeshAgent>();
        agent->speed = 5;
        agent->avoidanceQuality = quality;
        go->AddComponent<Chaser>();
    }
    float t = 0;
    auto step = [&] {
        t += kFrame;
        Chaser::target = {60 * std::cos(t / 15), 0, 60 * std::sin(t / 15)};
        engine.Frame(kFrame);
    };
    for (int i = 0; i < 120; ++i) step();  // under way, paths planned
    for (auto _ : state) step();
    int moving = 0;
    for (auto* a : engine.FindObjectsOfType<mg::NavMeshAgent>()) moving += a->velocity().Length() > 0.5f;
    state.counters["agents"] = static_cast<double>(nav->agentCount());
    state.counters["moving"] = moving;
}
// 500 agents at the default avoidance quality (3), and at the cheapest (1).
BENCHMARK(BM_ChaseFrame)->Args({500, 3})->Args({500, 1})->Unit(benchmark::kMillisecond);

}  // namespace
