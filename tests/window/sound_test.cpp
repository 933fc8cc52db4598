// The sound recipes and the mixer behind the window's audio output.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/gfx/mixer.h"
#include "platform/gfx/synth.h"

namespace {

constexpr int kRate = 8000;

std::vector<float> Render(const std::string& recipe, float length = 0) {
    std::vector<float> out;
    std::string error;
    EXPECT_TRUE(mg::gfx::Synthesize(recipe, length, kRate, out, error)) << recipe << ": " << error;
    return out;
}

// Upward zero crossings per second between two times: the pitch of a plain tone.
double PitchBetween(const std::vector<float>& s, double t0, double t1) {
    int crossings = 0;
    for (std::size_t i = static_cast<std::size_t>(t0 * kRate) + 1; i < static_cast<std::size_t>(t1 * kRate); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    return crossings / (t1 - t0);
}

float Peak(const std::vector<float>& s, double t0, double t1) {
    float p = 0;
    for (std::size_t i = static_cast<std::size_t>(t0 * kRate); i < static_cast<std::size_t>(t1 * kRate) && i < s.size(); ++i)
        p = std::max(p, std::fabs(s[i]));
    return p;
}

TEST(Synth, EveryClipOfTheGameRendersFromItsRecipe) {
    std::ifstream in(std::string(MG_TEST_ASSETS) + "/sounds.json");
    ASSERT_TRUE(in) << "no sounds.json";
    auto sounds = nlohmann::json::parse(in);
    ASSERT_FALSE(sounds.empty());
    for (auto& [name, clip] : sounds.items()) {
        std::vector<float> out;
        std::string error;
        float length = clip.value("length", 0.0f);
        EXPECT_TRUE(mg::gfx::Synthesize(clip.value("synth", ""), length, kRate, out, error)) << name << ": " << error;
        EXPECT_EQ(out.size(), static_cast<std::size_t>(std::lround(length * kRate))) << name;
        EXPECT_GT(Peak(out, 0, length), 0.01f) << name << " is silent";
    }
}

TEST(Synth, PitchesLengthsSequencesLayersAndLoops) {
    double hz = 0;
    ASSERT_TRUE(mg::gfx::NoteFrequency("A4", hz));
    EXPECT_NEAR(hz, 440, 1e-9);
    ASSERT_TRUE(mg::gfx::NoteFrequency("C#5", hz));
    EXPECT_NEAR(hz, 554.365, 1e-3);
    ASSERT_TRUE(mg::gfx::NoteFrequency("Eb3", hz));
    EXPECT_NEAR(hz, 155.563, 1e-3);
    EXPECT_FALSE(mg::gfx::NoteFrequency("H4", hz));

    // A tone, then a rest, then another tone: one after the other.
    auto seq = Render("tone 200 0.5; rest 0.25; sine A4 0.5");
    ASSERT_EQ(seq.size(), static_cast<std::size_t>(1.25 * kRate));
    EXPECT_NEAR(PitchBetween(seq, 0.05, 0.45), 200, 5);
    EXPECT_LT(Peak(seq, 0.52, 0.73), 1e-6f);
    EXPECT_NEAR(PitchBetween(seq, 0.8, 1.2), 440, 5);
    // Layers play together: as long as the longest.
    EXPECT_EQ(Render("tone 200 0.5 | tone 300 0.8").size(), static_cast<std::size_t>(0.8 * kRate));
    // A sweep starts low and ends high.
    auto sweep = Render("sweep 200 800 1.0");
    EXPECT_LT(PitchBetween(sweep, 0.0, 0.2), PitchBetween(sweep, 0.8, 1.0));
    // A tune fills its steps; a looped layer repeats to the clip's length, an unlooped one is padded with silence.
    auto tune = Render("notes C4 - G4 step 0.25");
    ASSERT_EQ(tune.size(), static_cast<std::size_t>(0.75 * kRate));
    EXPECT_LT(Peak(tune, 0.26, 0.49), 1e-6f);
    auto looped = Render("tone 300 0.5 loop", 2.0f);
    EXPECT_GT(Peak(looped, 1.6, 1.9), 0.1f);
    auto padded = Render("tone 300 0.5", 2.0f);
    EXPECT_LT(Peak(padded, 0.6, 2.0), 1e-6f);
    // Decay fades, volume words scale.
    auto pluck = Render("tone 300 1.0 decay");
    EXPECT_LT(Peak(pluck, 0.8, 0.95), Peak(pluck, 0.0, 0.2) * 0.1f);
    EXPECT_LT(Peak(Render("tone 300 0.5 quiet"), 0, 0.5), Peak(Render("tone 300 0.5 loud"), 0, 0.5) * 0.3f);
    // No recipe is silence of the clip's length.
    auto none = Render("", 0.5f);
    EXPECT_EQ(none.size(), static_cast<std::size_t>(0.5 * kRate));
    EXPECT_EQ(Peak(none, 0, 0.5), 0);
}

TEST(Synth, ABadRecipeIsRefusedNamingTheWord) {
    const std::pair<const char*, const char*> cases[] = {
        {"honk 440 0.2", "honk"},
        {"tone 440", "duration"},
        {"tone Q9 0.2", "Q9"},
        {"tone 440 0.2 sparkle", "sparkle"},
        {"tone 440 0.2;; tone 300 0.1", "empty"},
        {"notes C4 E4", "step"},
        {"tone 440 0.2 v=loud", "v=loud"},
        {"tone 440 0.2 lowpass", "lowpass"},
    };
    for (auto& [recipe, word] : cases) {
        std::vector<float> out;
        std::string error;
        EXPECT_FALSE(mg::gfx::Synthesize(recipe, 0, kRate, out, error)) << recipe;
        EXPECT_NE(error.find(word), std::string::npos) << recipe << " -> " << error;
    }
}

mg::gfx::Samples Constant(float v, std::size_t n) { return std::make_shared<const std::vector<float>>(n, v); }

TEST(Mixer, VoicesMixWithTheirVolumesLoopStopAndFollowVolumeChanges) {
    mg::gfx::Mixer m;
    m.master = 1;
    std::vector<float> out(2 * 4096);
    m.Play(Constant(0.5f, 100), 0.5f, false, 0);  // a one-shot: 100 frames of 0.25
    m.Play(Constant(0.2f, 10), 1.0f, true, 7);    // a loop from source 7
    m.Mix(out.data(), 50);
    EXPECT_NEAR(out[0], 0.45f, 1e-5f);
    EXPECT_NEAR(out[1], 0.45f, 1e-5f);  // both channels
    m.Mix(out.data(), 200);
    EXPECT_NEAR(out[2 * 10], 0.45f, 1e-5f);
    EXPECT_NEAR(out[2 * 60], 0.2f, 1e-5f);  // the one-shot has ended, the loop goes on
    EXPECT_EQ(m.voices(), 1u);

    // A new volume is reached smoothly within a few thousand frames, not at once.
    m.SetVolume(7, 0);
    m.Mix(out.data(), 4096);
    EXPECT_GT(out[0], 0.15f);
    EXPECT_NEAR(out[2 * 4095], 0.0f, 1e-5f);
    m.Stop(7);
    EXPECT_EQ(m.voices(), 0u);
    m.Stop(0);  // nothing stops one-shots

    // Full: the oldest one-shot makes room.
    for (std::size_t i = 0; i < mg::gfx::Mixer::kMaxVoices + 5; ++i) m.Play(Constant(0.01f, 1000), 1, false, 0);
    EXPECT_EQ(m.voices(), mg::gfx::Mixer::kMaxVoices);
    // The sum is clipped to the output's range.
    m.Mix(out.data(), 1);
    EXPECT_LE(out[0], 1.0f);
}

}  // namespace
