/*
 * Renders a clip's recipe to samples once, keeps them by the clip's address, and mixes the playing
 * voices inside SDL's audio callback. The callback runs on SDL's own thread and shares only the
 * mixer with the game's calls, so those take the device lock around each use of it. Without an
 * open device, starts and mutes still reach the journal, but no voice is started.
 */
#include "platform/gfx/sdl_audio.h"

#include <SDL2/SDL.h>

#include "platform/assets.h"
#include "platform/gfx/mixer.h"
#include "platform/gfx/synth.h"
#include "platform/journal.h"

namespace mg::gfx {

struct SdlAudio::Impl {
    SDL_AudioDeviceID device = 0;
    Mixer mixer;
    float unmutedMaster = mixer.master;
    std::map<const AudioClip*, Samples> clips;
    Journal* journal = nullptr;

    static void Callback(void* self, Uint8* stream, int bytes) {
        auto* m = static_cast<Impl*>(self);
        // A stereo frame is two floats, 8 bytes, so a buffer of 8192 bytes is passed on as 1024.
        m->mixer.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
    }

    Samples Render(const AudioClip& clip) {
        auto samples = std::make_shared<std::vector<float>>();
        std::string error;
        // A bad recipe leaves the samples empty. The callers store that result too, so the warning
        // comes once per clip.
        if (!Synthesize(clip.synth, clip.length, kRate, *samples, error))
            journal->Add("log.warning", "sound " + clip.name + ": " + error);
        return samples;
    }
};

SdlAudio::SdlAudio(Journal& journal) : impl_(std::make_unique<Impl>()), journal_(journal) {
    impl_->journal = &journal;
}

SdlAudio::~SdlAudio() {
    // Closing the device ends the callback before impl_, and the mixer it uses, is destroyed.
    if (impl_->device) SDL_CloseAudioDevice(impl_->device);
    if (impl_->device) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::RenderClips(const AssetLibrary& assets) {
    for (auto& [name, a] : assets.All(AssetKind::AudioClip))
        if (auto* clip = dynamic_cast<const AudioClip*>(a.get()); clip && !impl_->clips.count(clip))
            impl_->clips[clip] = impl_->Render(*clip);
}

bool SdlAudio::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Impl::Callback;
    want.userdata = impl_.get();
    // No changes are allowed in the obtained format, so SDL converts for the hardware and the
    // callback can count on stereo floats at kRate. The device opens paused.
    impl_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!impl_->device) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(impl_->device, 0);
    return true;
}

void SdlAudio::Play(const AudioClip& clip, float volume, bool loop, std::uintptr_t source) {
    journal_.Add("sound", clip.name);
    auto it = impl_->clips.find(&clip);
    // Rendered before the lock is taken, so a slow first render does not hold up the audio thread.
    Samples s = it != impl_->clips.end() ? it->second : (impl_->clips[&clip] = impl_->Render(clip));
    if (!impl_->device) return;
    SDL_LockAudioDevice(impl_->device);
    impl_->mixer.Play(s, volume, loop, source);
    SDL_UnlockAudioDevice(impl_->device);
}

void SdlAudio::Stop(std::uintptr_t source) {
    if (!impl_->device) return;
    SDL_LockAudioDevice(impl_->device);
    impl_->mixer.Stop(source);
    SDL_UnlockAudioDevice(impl_->device);
}

void SdlAudio::SetVolume(std::uintptr_t source, float volume) {
    if (!impl_->device) return;
    SDL_LockAudioDevice(impl_->device);
    impl_->mixer.SetVolume(source, volume);
    SDL_UnlockAudioDevice(impl_->device);
}

void SdlAudio::SetMuted(bool muted) {
    journal_.Add("audio.mute", muted ? "on" : "off");
    if (!impl_->device) return;
    SDL_LockAudioDevice(impl_->device);
    // The level is saved only while above 0, so muting twice does not store 0 as the level to
    // return to.
    if (muted && impl_->mixer.master > 0) impl_->unmutedMaster = impl_->mixer.master;
    impl_->mixer.master = muted ? 0.0f : impl_->unmutedMaster;
    SDL_UnlockAudioDevice(impl_->device);
}

std::size_t SdlAudio::voices() const {
    if (!impl_->device) return 0;
    SDL_LockAudioDevice(impl_->device);
    std::size_t n = impl_->mixer.voices();
    SDL_UnlockAudioDevice(impl_->device);
    return n;
}

}  // namespace mg::gfx
