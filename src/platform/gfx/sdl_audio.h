// Sound output through the audio device: an AudioBackend that mixes every playing voice. Each clip of the asset
// library is rendered from its recipe (see synth.h) when the output opens. Every started clip is also recorded in
// the journal, as the headless backend does, so scripts see the same "sound CLIP" entries with the window.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/audio/audio.h"

namespace mg {
class AssetLibrary;
}

namespace mg::gfx {

class SdlAudio : public AudioBackend {
public:
    SdlAudio(Journal& journal);
    ~SdlAudio() override;

    // Opens the audio device. False with `error` when there is none; the backend then only keeps the journal.
    bool Open(std::string& error);
    // Renders every clip of `assets` now (a clip played before is rendered when first played).
    void RenderClips(const AssetLibrary& assets);

    void Play(const AudioClip& clip, float volume, bool loop, std::uintptr_t source) override;
    void Stop(std::uintptr_t source) override;
    void SetVolume(std::uintptr_t source, float volume) override;
    void SetMuted(bool muted) override;

    std::size_t voices() const;
    static constexpr int kRate = 44100;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Journal& journal_;
};

}  // namespace mg::gfx
