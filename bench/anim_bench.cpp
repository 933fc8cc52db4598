// Clip animation at level scale: 500 creatures, each with eight animated parts, always two clips playing on the
// base layer because each creature keeps cross-fading between its walk and its idle, as the movement controllers
// do. One iteration is one engine frame (the animation system samples and blends every creature). Goal: under 1 ms
// per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/engine.h"
#include "platform/engine_types.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// Used both as the length of a fade and as the time between flips, so the next fade is asked for
// just as the last one is due to end. At 1/60 s a frame that is 18 frames. A flip interval longer
// than the fade would leave gaps with no fade under way.
constexpr float kFade = 0.3f;

// Each key is a time followed by three values. The paths start below the creature's root and must
// match the object names created in the benchmark. Diagonal legs swing together: FL and BR start
// at 30 while FR and BL start at -30. Last keys equal first keys, so a repeat has no jump.
const char* kWalk = R"({
  "Body": {"position": [[0, [0, 0.50, 0]], [0.25, [0, 0.55, 0]], [0.5, [0, 0.50, 0]], [0.75, [0, 0.55, 0]], [1, [0, 0.50, 0]]],
           "rotation": [[0, [0, 0, 0]], [0.5, [4, 0, 2]], [1, [0, 0, 0]]]},
  "Body/Head": {"rotation": [[0, [0, -6, 0]], [0.5, [0, 6, 0]], [1, [0, -6, 0]]]},
  "Body/Tail1": {"rotation": [[0, [0, -15, 0]], [0.5, [0, 15, 0]], [1, [0, -15, 0]]]},
  "Body/Tail1/Tail2": {"rotation": [[0, [0, 20, 0]], [0.5, [0, -20, 0]], [1, [0, 20, 0]]]},
  "Body/LegFL": {"rotation": [[0, [30, 0, 0]], [0.5, [-30, 0, 0]], [1, [30, 0, 0]]]},
  "Body/LegFR": {"rotation": [[0, [-30, 0, 0]], [0.5, [30, 0, 0]], [1, [-30, 0, 0]]]},
  "Body/LegBL": {"rotation": [[0, [-30, 0, 0]], [0.5, [30, 0, 0]], [1, [-30, 0, 0]]]},
  "Body/LegBR": {"rotation": [[0, [30, 0, 0]], [0.5, [-30, 0, 0]], [1, [30, 0, 0]]]}
})";

// Keys run to 2, matching the length given to this clip below.
const char* kIdle = R"({
  "Body": {"position": [[0, [0, 0.50, 0]], [1, [0, 0.48, 0]], [2, [0, 0.50, 0]]],
           "rotation": [[0, [0, 0, 0]], [1, [2, 0, 0]], [2, [0, 0, 0]]]},
  "Body/Head": {"rotation": [[0, [0, 0, 0]], [0.7, [10, 20, 0]], [1.4, [-5, -20, 0]], [2, [0, 0, 0]]]},
  "Body/Tail1": {"rotation": [[0, [0, -5, 0]], [1, [0, 5, 0]], [2, [0, -5, 0]]]},
  "Body/Tail1/Tail2": {"rotation": [[0, [0, 8, 0]], [1, [0, -8, 0]], [2, [0, 8, 0]]]},
  "Body/LegFL": {"rotation": [[0, [0, 0, 0]], [2, [2, 0, 0]]]},
  "Body/LegFR": {"rotation": [[0, [0, 0, 0]], [2, [2, 0, 0]]]},
  "Body/LegBL": {"rotation": [[0, [0, 0, 0]], [2, [-2, 0, 0]]]},
  "Body/LegBR": {"rotation": [[0, [0, 0, 0]], [2, [-2, 0, 0]]]}
})";

struct Creature {
    mg::Animation* anim;
    // Seconds left until the next change of direction; it goes down by one frame time per
    // iteration.
    float untilFlip;
    // The clip last faded to: true for walk, false for idle.
    bool walking;
};

void BM_AnimateCreatures(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    mg::RegisterEngineTypes();
    mg::Engine engine;
    engine.AddSystem(std::make_unique<mg::AnimationSystem>());
    engine.NewScene("Bench");
    // Both tuples must have the same element types for the list to be deduced, so the lengths need
    // their f suffix.
    for (auto [name, length, tracks] : {std::tuple{"walk", 1.0f, kWalk}, std::tuple{"idle", 2.0f, kIdle}}) {
        auto c = std::make_unique<mg::AnimClip>();
        c->name = name;
        c->length = length;
        c->tracks = nlohmann::json::parse(tracks);
        engine.assets.Add(mg::AssetKind::AnimClip, std::move(c));
    }
    // One clip object is shared by all creatures; the cast drops const because the lookup's result
    // is kept as a mutable pointer.
    auto* walk = const_cast<mg::AnimClip*>(engine.assets.Get<mg::AnimClip>(mg::AssetKind::AnimClip, "walk"));
    auto* idle = const_cast<mg::AnimClip*>(engine.assets.Get<mg::AnimClip>(mg::AssetKind::AnimClip, "idle"));

    std::vector<Creature> creatures;
    for (int i = 0; i < count; ++i) {
        auto* root = engine.CreateObject("Rat " + std::to_string(i));
        // Rows of 25, two units apart: creature 30 stands at x 10, z 2.
        root->localPosition = {static_cast<float>(i % 25) * 2, 0, static_cast<float>(i / 25) * 2};
        auto* body = engine.CreateObject("Body", root);
        engine.CreateObject("Head", body)->localPosition = {0, 0.1f, 0.4f};
        // The inner call makes Tail1 under the body; the offset goes to Tail2 alone.
        engine.CreateObject("Tail2", engine.CreateObject("Tail1", body))->localPosition = {0, 0, -0.2f};
        for (const char* leg : {"LegFL", "LegFR", "LegBL", "LegBR"}) engine.CreateObject(leg, body);
        auto* anim = root->AddComponent<mg::Animation>();
        anim->clips = {walk, idle};
        anim->Play("walk");
        // Starts the first fade, towards idle, which is why the record below begins with walking
        // false.
        anim->CrossFade("idle", kFade);
        // Staggered, so that creatures are at every point of their fades in any frame.
        creatures.push_back({anim, kFade * static_cast<float>(i % 17) / 17, false});
    }
    // Runs one frame before timing, so first-frame work stays out of the measurement.
    engine.Frame(kFrame);

    for (auto _ : state) {
        for (auto& c : creatures) {
            c.untilFlip -= kFrame;
            if (c.untilFlip <= 0) {
                c.walking = !c.walking;
                c.anim->CrossFade(c.walking ? "walk" : "idle", kFade);
                // Adding rather than assigning carries the overshoot on and keeps the stagger.
                // Creature 5 starts at about 0.088, flips on the sixth frame at about -0.012 and
                // continues from 0.288.
                c.untilFlip += kFade;
            }
        }
        engine.Frame(kFrame);
    }

    int playing = 0;
    for (auto& c : creatures) playing += static_cast<int>(c.anim->IsPlaying("walk")) + c.anim->IsPlaying("idle");
    // A check on the workload: 2 means that both clips were still playing on every creature after
    // the last frame.
    state.counters["clips_playing_per_creature"] = static_cast<double>(playing) / count;
    state.counters["creatures"] = count;
}
BENCHMARK(BM_AnimateCreatures)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
