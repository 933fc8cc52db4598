// Mixes the playing voices into the audio device's stereo stream: each voice a clip's samples with its volume
// (followed smoothly when it changes, so a slider drag does not click), looping or played once.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace mg::gfx {

using Samples = std::shared_ptr<const std::vector<float>>;

class Mixer {
public:
    static constexpr std::size_t kMaxVoices = 48;

    // `source` 0 is a one-shot that nothing stops; a playing source's earlier voice keeps playing unless stopped.
    void Play(Samples samples, float volume, bool loop, std::uintptr_t source);
    void Stop(std::uintptr_t source);
    void SetVolume(std::uintptr_t source, float volume);
    // Writes `frames` stereo frames (interleaved left, right).
    void Mix(float* out, int frames);

    std::size_t voices() const { return voices_.size(); }
    float master = 0.8f;

private:
    struct Voice {
        Samples samples;
        std::size_t pos = 0;
        float volume = 1, gain = 1;
        bool loop = false;
        std::uintptr_t source = 0;
    };
    std::vector<Voice> voices_;
};

}  // namespace mg::gfx
