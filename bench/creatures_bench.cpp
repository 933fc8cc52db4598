// A crowded enemy-kill level, headless: the level controller with its whole UI, the player, solid ground, the main
// and kill cameras, 500 rats built from the level prefab (bite attacker, health bar, death handler, map marker,
// rigid body and colliders, clip animation) and 50 trigger volumes, laid out as the level scenes lay them out.
// One iteration is one frame of 1/60 s, everything included. Goal on a release build, one core: under 2 ms a frame.
//
// Modes (the benchmark's argument): 0 every rat chases the player (turn, rigid-body move, walk clip); 1 every rat
// stands in bite range and casts its bite ray at the player every frame, each ray that reaches the player draining
// the health meter; 2 half and half. The meter is topped up before each frame so the player stays alive and the
// failure is never scheduled.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>

#include "app/game_types.h"
#include "combat/EnemyAttack.h"
#include "level/GamePlay.h"
#include "platform/anim/animation.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/ui.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCreatures = 500;
constexpr int kTriggers = 50;
constexpr float kLevelHalf = 50;

enum Mode { kChase = 0, kBite = 1, kMixed = 2 };

struct CrowdedLevel {
    mg::Engine engine;
    game::GamePlay* level = nullptr;
    int biting = 0;

    bool Build(benchmark::State& state, int mode) {
        app::RegisterAllTypes();
        engine.AddSystem(std::make_unique<mg::PhysicsSystem>());
        engine.AddSystem(std::make_unique<mg::AnimationSystem>());
        mg::DataError err;
        if (!engine.assets.Load(MG_BENCH_ASSETS, err)) {
            state.SkipWithError(("assets: " + err.Message()).c_str());
            return false;
        }
        engine.NewScene("Crowd", 4);
        const mg::Quat none;
        // In the order of the level scenes: controller, player, ground, cameras, then the creatures.
        auto* controller = engine.Instantiate("Level/LevelController", {}, none);
        auto* player = engine.Instantiate("Player/Mouse", {}, none);
        if (!controller || !player) {
            state.SkipWithError("prefabs missing");
            return false;
        }
        player->name = "Player";
        player->SetTag("Player");
        auto* ground = engine.CreateObject("Ground");
        ground->AddComponent<mg::MeshCollider>()->mesh = "plane 100x100";
        auto* camera = engine.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->localPosition = {0, 6, -8};
        camera->AddComponent<mg::Camera>();
        engine.Instantiate("Level/KillCamera", {0, 9, -24}, mg::Quat::Euler(28, 0, 0));

        std::mt19937 rng(11);
        std::uniform_real_distribution<float> angle(0, 6.2831853f), radius(8, kLevelHalf - 4);
        for (int i = 0; i < kCreatures; ++i) {
            const float a = angle(rng), r = radius(rng);
            const mg::Vec3 at{r * std::sin(a), 0, r * std::cos(a)};
            auto* rat = engine.Instantiate("Creatures/Rat", at, mg::Quat::Euler(0, angle(rng) * 57.3f, 0));
            if (!rat) {
                state.SkipWithError("no rat prefab");
                return false;
            }
            rat->name = "Rat" + std::to_string(i);
            auto* attacker = rat->GetComponent<game::EnemyAttack>();
            const bool bites = mode == kBite || (mode == kMixed && i % 2 == 1);
            attacker->ActivationDistance = 1000;
            // A chaser never comes close enough to bite: it keeps chasing however long the run.
            attacker->attackDist = bites ? 1000.0f : 0.0f;
            attacker->localSpeed = 5;
            biting += bites;
        }
        std::uniform_real_distribution<float> at(-kLevelHalf + 3, kLevelHalf - 3);
        for (int i = 0; i < kTriggers; ++i) {
            auto* volume = engine.CreateObject("Volume" + std::to_string(i));
            volume->localPosition = {at(rng), 0.5f, at(rng)};
            auto* box = volume->AddComponent<mg::BoxCollider>();
            box->isTrigger = true;
            box->size = {3, 1, 3};
        }
        level = engine.FindObjectOfType<game::GamePlay>();
        engine.Frame(kFrame);  // Start() of everything
        return level && level->Life && level->Shop_Life;
    }

    void TopUp() {
        level->Life->SetFillAmount(1);
        level->Shop_Life->SetFillAmount(1);
    }
};

void BM_CrowdedLevelFrame(benchmark::State& state) {
    CrowdedLevel crowd;
    if (!crowd.Build(state, static_cast<int>(state.range(0)))) return;
    for (auto _ : state) {
        crowd.TopUp();
        crowd.engine.Frame(kFrame);
    }
    // What the last frame did: the bite frames that drained the meter show that the rays reached the player.
    state.counters["biting"] = crowd.biting;
    state.counters["drained_last_frame"] = std::round((1.0f - crowd.level->Life->fillAmount()) / 0.001f);
    state.counters["overlaps"] = static_cast<double>(mg::Physics::system()->overlapCount());
}
BENCHMARK(BM_CrowdedLevelFrame)->Arg(kChase)->Arg(kBite)->Arg(kMixed)->Unit(benchmark::kMillisecond);

}  // namespace
