// Audio: clips played by sources with a volume, one-shots with a volume scale, and temporary positioned sources.
// What is heard goes through an AudioBackend: the window's mixer, or the headless one that records each sound
// in the journal.
#pragma once

#include <cstdint>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace mg {

struct AudioClip;
class Journal;
class Engine;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // A voice: one playing clip. `source` identifies the playing source (0 for none) so a loop can be stopped and
    // its volume followed.
    virtual void Play(const AudioClip& clip, float volume, bool loop, std::uintptr_t source) = 0;
    virtual void Stop(std::uintptr_t source) = 0;
    virtual void SetVolume(std::uintptr_t source, float volume) = 0;
    // Silences every voice (a full-screen ad plays) or lets them be heard again; voices keep playing.
    virtual void SetMuted(bool muted) {}
};

// Plays nothing; every started clip becomes a "sound CLIP" journal entry.
class HeadlessAudio : public AudioBackend {
public:
    explicit HeadlessAudio(Journal& journal) : journal_(journal) {}
    void Play(const AudioClip& clip, float volume, bool loop, std::uintptr_t source) override;
    void Stop(std::uintptr_t) override {}
    void SetVolume(std::uintptr_t, float) override {}
    void SetMuted(bool muted) override;  // "audio.mute on|off"

private:
    Journal& journal_;
};

class AudioSource : public Behaviour {
public:
    static void Describe(TypeBuilder<AudioSource>& t);

    AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    void Play();
    void Stop();
    bool isPlaying() const;
    void PlayOneShot(const AudioClip* c, float volumeScale = 1.0f);

    // A temporary source named "One shot audio" at a world position, removed when the clip has played.
    static void PlayClipAtPoint(const AudioClip* c, Vec3 position, float volume = 1.0f);

    void Awake() override;
    void OnDisable() override;

private:
    float volume_ = 1;
    double playingUntil_ = -1;  // game time the current clip ends; loops never end
};

}  // namespace mg
