// Benchmarks of the physics world. Goals on a release build, one core:
// - 10,000 ray casts against a level (a rolling ground mesh and 500 capsule and box colliders) in under 5 ms;
// - a level frame, everything included, under 2 ms: the physics share is measured here on a typical level (one
//   joystick-driven player, creatures chasing it with a bite ray each frame, food volumes) and on a crowd of 500
//   walking characters with 50 trigger volumes, against the same crowd without physics.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLevelHalf = 50;  // the level spans -50..50 on x and z

float GroundHeight(float x, float z) { return 0.3f * std::sin(x * 0.2f) * std::cos(z * 0.15f); }

mg::GameObject* Spawn(mg::Engine& e, const std::string& name, mg::Vec3 pos,
                      const std::function<void(mg::GameObject*)>& build) {
    auto* go = e.CreateObject(name);
    go->SetActive(false);
    go->localPosition = pos;
    build(go);
    go->SetActive(true);
    return go;
}

// 64 x 64 rolling quads over the whole level (8,192 triangles), or one flat plane.
void Ground(mg::Engine& e, bool mesh) {
    Spawn(e, "Ground", {}, [&](mg::GameObject* go) {
        auto* m = go->AddComponent<mg::MeshCollider>();
        if (!mesh) {
            m->mesh = "plane 100x100";
            return;
        }
        constexpr int n = 64;
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                float x = -kLevelHalf + 2 * kLevelHalf * i / n, z = -kLevelHalf + 2 * kLevelHalf * j / n;
                m->vertices.push_back({x, GroundHeight(x, z), z});
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
                m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
            }
    });
}

// 250 boxes and 250 upright capsules standing about the level.
void Obstacles(mg::Engine& e, int count, std::mt19937& rng) {
    std::uniform_real_distribution<float> at(-kLevelHalf + 2, kLevelHalf - 2), unit(0, 1);
    for (int i = 0; i < count; ++i) {
        float x = at(rng), z = at(rng);
        if (i % 2) {
            mg::Vec3 size{1 + unit(rng), 1 + 2 * unit(rng), 1 + unit(rng)};
            Spawn(e, "Box" + std::to_string(i), {x, GroundHeight(x, z) + size.y / 2, z}, [&](mg::GameObject* go) {
                go->localRotation = mg::Quat::Euler(0, 360 * unit(rng), 0);
                go->AddComponent<mg::BoxCollider>()->size = size;
            });
        } else {
            float h = 1.5f + 1.5f * unit(rng);
            Spawn(e, "Post" + std::to_string(i), {x, GroundHeight(x, z) + h / 2, z}, [&](mg::GameObject* go) {
                auto* c = go->AddComponent<mg::CapsuleCollider>();
                c->radius = 0.3f + 0.3f * unit(rng);
                c->height = h;
            });
        }
    }
}

mg::PhysicsSystem* WithPhysics(mg::Engine& e) {
    mg::RegisterPhysicsTypes();
    e.AddSystem(std::make_unique<mg::PhysicsSystem>());
    return e.system<mg::PhysicsSystem>();
}

// 10,000 rays per iteration: 0 bite rays (creature height, towards a point within 15 units, no length limit),
// 1 attack rays (2 units forward), 2 rays in any direction with no length limit.
void BM_Raycast10k(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    mg::Engine engine;
    auto* physics = WithPhysics(engine);
    engine.NewScene("Bench");
    std::mt19937 rng(7);
    Ground(engine, true);
    Obstacles(engine, 500, rng);
    physics->SyncTransforms();

    struct Ray {
        mg::Vec3 o, d;
        float reach;
    };
    std::vector<Ray> rays;
    std::uniform_real_distribution<float> at(-kLevelHalf + 1, kLevelHalf - 1), any(-1, 1), near(-15, 15);
    while (rays.size() < 10000) {
        float x = at(rng), z = at(rng);
        mg::Vec3 o{x, GroundHeight(x, z) + 0.5f, z};
        if (kind == 0) rays.push_back({o, mg::Vec3{near(rng), 0.3f * any(rng), near(rng)}, mg::Physics::Infinity});
        else if (kind == 1) rays.push_back({o, mg::Vec3{any(rng), 0, any(rng)}, 2.0f});
        else rays.push_back({o, mg::Vec3{any(rng), any(rng), any(rng)}, mg::Physics::Infinity});
    }
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        mg::RaycastHit hit;
        for (const Ray& r : rays) hits += mg::Physics::Raycast(r.o, r.d, hit, r.reach);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hit_fraction"] = hits / 10000.0;
    state.counters["ns_per_ray"] = benchmark::Counter(10000.0 * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                       benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Raycast10k)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Walks straight on at its speed every frame and turns somewhere else when it bumps into something.
class Walker : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<Walker>&) {}
    mg::Vec3 dir{1, 0, 0};
    float speed = 3;
    bool move = true;
    std::uint32_t seed = 1;
    void Update() override {
        if (!cc) cc = gameObject()->GetComponent<mg::CharacterController>();
        mg::Vec3 step = dir * (speed * mg::Time::deltaTime());
        if (!move || !cc) {
            benchmark::DoNotOptimize(step);
            return;
        }
        if (cc->Move(step) & mg::CollisionSides) {
            seed = seed * 1664525u + 1013904223u;
            float a = static_cast<float>(seed >> 8) * (6.2831853f / 16777216.0f);
            dir = {std::cos(a), 0, std::sin(a)};
        }
    }

private:
    mg::Ref<mg::CharacterController> cc;
};

// 500 characters walking each frame in a walled 60 x 60 yard with 50 trigger volumes; range(0) 1 with physics,
// 0 the same objects and walkers without a physics world (the rest of the frame); range(1) 1 for the ground mesh.
void BM_CrowdFrame(benchmark::State& state) {
    const bool physicsOn = state.range(0) != 0;
    mg::Engine engine;
    mg::RegisterPhysicsTypes();
    const mg::TypeInfo& walkerType = mg::Registry::Get().Register<Walker>("BenchWalker");
    mg::PhysicsSystem* physics = physicsOn ? WithPhysics(engine) : nullptr;
    engine.NewScene("Bench");
    std::mt19937 rng(11);
    Ground(engine, state.range(1) != 0);
    for (int k = 0; k < 4; ++k) {
        float s = k < 2 ? 1.0f : -1.0f;
        bool alongX = k % 2 == 0;
        Spawn(engine, "Wall" + std::to_string(k), alongX ? mg::Vec3{0, 1, 30 * s} : mg::Vec3{30 * s, 1, 0},
              [&](mg::GameObject* go) {
                  go->AddComponent<mg::BoxCollider>()->size = alongX ? mg::Vec3{61, 3, 1} : mg::Vec3{1, 3, 61};
              });
    }
    std::uniform_real_distribution<float> at(-28, 28), unit(0, 1);
    for (int i = 0; i < 50; ++i) {
        float x = at(rng), z = at(rng);
        Spawn(engine, "Zone" + std::to_string(i), {x, GroundHeight(x, z) + 1, z}, [](mg::GameObject* go) {
            auto* b = go->AddComponent<mg::BoxCollider>();
            b->size = {3, 2, 3};
            b->isTrigger = true;
        });
    }
    for (int i = 0; i < 500; ++i) {
        float x = at(rng), z = at(rng);
        Spawn(engine, "Mouse" + std::to_string(i), {x, GroundHeight(x, z) + 0.05f, z}, [&](mg::GameObject* go) {
            auto* cc = go->AddComponent<mg::CharacterController>();
            cc->radius = 0.3f;
            cc->height = 1.2f;
            cc->center = {0, 0.6f, 0};
            cc->stepOffset = 0.2f;
            auto* w = static_cast<Walker*>(go->AddComponent(walkerType));
            float a = 6.2831853f * unit(rng);
            w->dir = {std::cos(a), 0, std::sin(a)};
            w->seed = static_cast<std::uint32_t>(i + 1);
            w->move = physicsOn;
        });
    }
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);  // settle on the ground, Start() calls
    for (auto _ : state) engine.Frame(kFrame);
    if (physics) state.counters["overlaps"] = static_cast<double>(physics->overlapCount());
}
BENCHMARK(BM_CrowdFrame)->Args({1, 0})->Args({1, 1})->Args({0, 0})->Unit(benchmark::kMillisecond);

// A creature of a level: chases the player with scripted moves on a rigid body and casts its bite ray each frame.
class Chaser : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<Chaser>&) {}
    mg::Ref<mg::GameObject> player;
    int bites = 0;
    void Update() override {
        if (!rb) rb = gameObject()->GetComponent<mg::Rigidbody>();
        mg::Vec3 me = gameObject()->position(), to = player->position() - me;
        to.y = 0;
        if (to.Length() > 1.5f) {
            rb->constraints = mg::RigidbodyConstraints::None;
            rb->MovePosition(me + to.Normalized() * (4 * mg::Time::deltaTime()));
        }
        mg::RaycastHit hit;
        if (mg::Physics::Raycast(me + mg::Vec3{0, 0.3f, 0}, player->position() + mg::Vec3{0, 0.6f, 0} - me, hit) &&
            hit.gameObject == player)
            ++bites;
        rb->constraints = mg::RigidbodyConstraints::FreezeAll;
    }

private:
    mg::Rigidbody* rb = nullptr;
};

// A typical level: the rolling ground mesh with 500 obstacles, the player walked and turned by the joystick,
// 20 creatures chasing it and 30 food volumes. range(0) 1 with physics, 0 without (the rest of the frame).
void BM_LevelFrame(benchmark::State& state) {
    const bool physicsOn = state.range(0) != 0;
    mg::Engine engine;
    mg::RegisterPhysicsTypes();
    mg::Registry::Get().Register<mg::Joystick>("Joystick");
    const mg::TypeInfo& chaserType = mg::Registry::Get().Register<Chaser>("BenchChaser");
    if (physicsOn) WithPhysics(engine);
    engine.NewScene("Bench");
    std::mt19937 rng(5);
    Ground(engine, true);
    Obstacles(engine, 500, rng);
    auto* player = Spawn(engine, "Player", {0, 0.5f, 0}, [](mg::GameObject* go) {
        auto* cc = go->AddComponent<mg::CharacterController>();
        cc->radius = 0.3f;
        cc->height = 1.2f;
        cc->center = {0, 0.6f, 0};
    });
    Spawn(engine, "Joystick", {}, [&](mg::GameObject* go) { go->AddComponent<mg::Joystick>()->target = player; });
    engine.input.SetAxis("Vertical", 1);
    engine.input.SetAxis("Horizontal", 0.3f);
    std::uniform_real_distribution<float> at(-20, 20);
    for (int i = 0; i < 30; ++i) {
        float x = at(rng), z = at(rng);
        Spawn(engine, "Food" + std::to_string(i), {x, GroundHeight(x, z) + 0.5f, z}, [](mg::GameObject* go) {
            auto* b = go->AddComponent<mg::BoxCollider>();
            b->isTrigger = true;
        });
    }
    for (int i = 0; i < 20; ++i) {
        float x = at(rng), z = at(rng);
        Spawn(engine, "Rat" + std::to_string(i), {x, GroundHeight(x, z) + 0.6f, z}, [&](mg::GameObject* go) {
            go->AddComponent<mg::BoxCollider>()->size = {0.5f, 0.5f, 1};
            go->AddComponent<mg::Rigidbody>();
            if (physicsOn) static_cast<Chaser*>(go->AddComponent(chaserType))->player = player;
        });
    }
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
    for (auto _ : state) engine.Frame(kFrame);
}
BENCHMARK(BM_LevelFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
