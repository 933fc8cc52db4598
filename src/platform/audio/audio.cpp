/*
 * Plays clips for sources through the engine's audio backend. Each AudioSource passes its own
 * address as the voice's identity, so later stops and volume changes reach that voice. Whether it
 * is playing is worked out from game time, without asking the backend.
 */
#include "platform/audio/audio.h"

#include <algorithm>

#include "platform/assets.h"
#include "platform/engine.h"

namespace mg {

void HeadlessAudio::Play(const AudioClip& clip, float, bool, std::uintptr_t) { journal_.Add("sound", clip.name); }
void HeadlessAudio::SetMuted(bool muted) { journal_.Add("audio.mute", muted ? "on" : "off"); }

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop);
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (auto* e = Engine::CurrentOrNull()) e->audio().SetVolume(reinterpret_cast<std::uintptr_t>(this), mute ? 0 : volume_);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
    if (!clip) return;
    auto& e = Engine::Current();
    // Ends this source's earlier voice first, since both would carry the same identity.
    e.audio().Stop(reinterpret_cast<std::uintptr_t>(this));
    e.audio().Play(*clip, mute ? 0 : volume_, loop, reinterpret_cast<std::uintptr_t>(this));
    // A 1.5 second clip started at time 12 counts as playing until 13.5.
    playingUntil_ = loop ? 1e300 : e.time.time + clip->length;
}

void AudioSource::Stop() {
    // Negative means never started or already stopped, so repeated calls do nothing.
    if (playingUntil_ < 0) return;
    playingUntil_ = -1;
    if (auto* e = Engine::CurrentOrNull()) e->audio().Stop(reinterpret_cast<std::uintptr_t>(this));
}

bool AudioSource::isPlaying() const { return playingUntil_ >= Engine::Current().time.time; }

void AudioSource::PlayOneShot(const AudioClip* c, float volumeScale) {
    if (!c) return;
    // Source 0 keeps the one-shot out of reach of this source's Stop and SetVolume. Volume 0.5
    // with scale 0.4 plays at 0.2.
    Engine::Current().audio().Play(*c, (mute ? 0 : volume_) * std::max(volumeScale, 0.0f), false, 0);
}

void AudioSource::PlayClipAtPoint(const AudioClip* c, Vec3 position, float volume) {
    if (!c) return;
    auto& e = Engine::Current();
    GameObject* go = e.CreateObject("One shot audio");
    go->SetPosition(position);
    auto* src = go->AddComponent<AudioSource>();
    src->clip = const_cast<AudioClip*>(c);
    src->SetVolume(volume);
    src->Play();
    // The floor gives even a zero-length clip a short positive delay.
    e.Destroy(go, std::max(c->length, 0.01f));
}

}  // namespace mg
