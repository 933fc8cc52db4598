// The biting creatures where a console script cannot reach: the positioned sound a scene may ask a creature to
// play (a C++ call taking a clip, a place and a volume).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "combat/EnemyAttack.h"
#include "platform/assets.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"

namespace {

// Keeps what each started voice played, and at what volume.
class RecordingAudio : public mg::AudioBackend {
public:
    struct Voice {
        std::string clip;
        float volume;
        std::uintptr_t source;
    };
    explicit RecordingAudio(std::vector<Voice>& voices) : voices_(voices) {}
    void Play(const mg::AudioClip& clip, float volume, bool, std::uintptr_t source) override {
        voices_.push_back({clip.name, volume, source});
    }
    void Stop(std::uintptr_t) override {}
    void SetVolume(std::uintptr_t, float) override {}

private:
    std::vector<Voice>& voices_;
};

TEST(creatures, PlayAudioClipSoundsAtThePlaceAndOnTheCreatureAtDoubleVolume) {
    app::RegisterAllTypes();
    mg::Engine engine;
    std::vector<RecordingAudio::Voice> voices;
    engine.SetAudio(std::make_unique<RecordingAudio>(voices));
    auto clip = std::make_unique<mg::AudioClip>();
    clip->name = "squeak";
    clip->length = 0.5f;
    const mg::AudioClip* squeak = clip.get();
    engine.assets.Add(mg::AssetKind::AudioClip, std::move(clip));
    engine.NewScene("Bench");
    mg::GameObject* rat = engine.CreateObject("Rat");
    rat->AddComponent<mg::AudioSource>()->SetVolume(0.4f);
    auto* attacker = rat->AddComponent<game::EnemyAttack>();
    engine.Frame(0.1f);

    attacker->PlayAudioClip(squeak, {3, 1, -2}, 0.7f);

    mg::GameObject* oneShot = engine.FindByName("One shot audio");
    ASSERT_NE(oneShot, nullptr);
    EXPECT_EQ(oneShot->position(), (mg::Vec3{3, 1, -2}));
    auto* source = oneShot->GetComponent<mg::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, squeak);
    EXPECT_FLOAT_EQ(source->volume(), 0.7f);
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].clip, "squeak");
    EXPECT_FLOAT_EQ(voices[0].volume, 0.7f);
    EXPECT_EQ(voices[1].clip, "squeak");
    EXPECT_FLOAT_EQ(voices[1].volume, 0.8f);  // the creature's own source, 0.4 at volume scale 2

    // The temporary source goes when its clip has played.
    engine.Frame(0.4f);
    EXPECT_NE(engine.FindByName("One shot audio"), nullptr);
    engine.Frame(0.2f);
    EXPECT_EQ(engine.FindByName("One shot audio"), nullptr);

    // No clip, no sound.
    attacker->PlayAudioClip(nullptr, {}, 1);
    EXPECT_EQ(voices.size(), 2u);
    EXPECT_EQ(engine.FindByName("One shot audio"), nullptr);
}

}  // namespace
