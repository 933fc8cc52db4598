/*
 * Sums single-channel clips into an interleaved stereo buffer from one list of voices. Play
 * appends to that list, and Stop and SetVolume pick out entries by source. Mix moves each voice's
 * position and gain forward, then drops the one-shots that have run out.
 */
#include "platform/gfx/mixer.h"

#include <algorithm>

namespace mg::gfx {

void Mixer::Play(Samples samples, float volume, bool loop, std::uintptr_t source) {
    // An empty clip must stay out of the list: Mix would wrap a looping one to position 0 and read
    // past its end.
    if (!samples || samples->empty()) return;
    if (voices_.size() >= kMaxVoices) {
        // Full: the oldest one-shot makes room, else the oldest voice.
        auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.source == 0; });
        // Voices are appended and erasing keeps their order, so the first match is the oldest.
        voices_.erase(it != voices_.end() ? it : voices_.begin());
    }
    float v = std::clamp(volume, 0.0f, 1.0f);
    // Gain starts equal to volume, so a new voice does not ramp up.
    voices_.push_back({std::move(samples), 0, v, v, loop, source});
}

void Mixer::Stop(std::uintptr_t source) {
    if (source == 0) return;
    std::erase_if(voices_, [&](const Voice& v) { return v.source == source; });
}

void Mixer::SetVolume(std::uintptr_t source, float volume) {
    if (source == 0) return;
    for (auto& v : voices_)
        if (v.source == source) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
    const float step = 1.0f / 512;  // a full volume change takes about 12 ms
    for (auto& v : voices_) {
        const auto& s = *v.samples;
        for (int i = 0; i < frames; ++i) {
            if (v.pos >= s.size()) {
                if (!v.loop) break;
                v.pos = 0;
            }
            // A change from 1 to 0.5 is spread over 256 frames; min and max end the ramp exactly
            // on the target.
            if (v.gain < v.volume) v.gain = std::min(v.volume, v.gain + step);
            else if (v.gain > v.volume) v.gain = std::max(v.volume, v.gain - step);
            float x = s[v.pos++] * v.gain;
            out[2 * i] += x;
            out[2 * i + 1] += x;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.pos >= v.samples->size(); });
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
}

}  // namespace mg::gfx
