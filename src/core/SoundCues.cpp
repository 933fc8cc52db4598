/*
 * Plays one-shot cues by clip name and spreads two volumes over the scene's audio sources. The
 * volumes are static, so they outlast a scene: Start writes them into the sliders, then Update
 * reads the sliders back and applies them. Update also watches the stored score to sound the coin
 * cue.
 */
#include "core/SoundCues.h"

#include <algorithm>
#include <string>

#include "core/level_catalog.h"
#include "core/progress_keys.h"
#include "platform/assets.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/ui/ui.h"

namespace game {

void SoundCues::Describe(mg::TypeBuilder<SoundCues>& t) {
    t.field("source", &SoundCues::source)
        .field("music", &SoundCues::music)
        .field("SliderMusic", &SoundCues::SliderMusic)
        .field("SliderSound", &SoundCues::SliderSound)
        .field("placeMusic", &SoundCues::placeMusic)
        .static_field("musicVolume", &SoundCues::musicVolume)
        .static_field("soundVolume", &SoundCues::soundVolume);
}

mg::AudioSource* SoundCues::Source() const { return source ? source.get() : gameObject()->GetComponent<mg::AudioSource>(); }

bool SoundCues::Cue(std::string_view clip, float volumeScale) {
    auto& e = mg::Engine::Current();
    auto* cues = e.FindObjectOfType<SoundCues>();
    mg::AudioSource* out = cues ? cues->Source() : nullptr;
    const auto* c = e.assets.Get<mg::AudioClip>(mg::AssetKind::AudioClip, std::string(clip));
    // False tells the caller that nothing was played, for want of a SoundCues, a source or the
    // clip.
    if (!out || !c) return false;
    out->PlayOneShot(c, volumeScale);
    return true;
}

void SoundCues::Start() {
    // A new scene starts with the volumes chosen before.
    if (SliderMusic) SliderMusic->SetValue(musicVolume);
    // Must precede the first Update, which would otherwise take the slider's scene value as the
    // chosen volume.
    if (SliderSound) SliderSound->SetValue(soundVolume);
    // Matches no real volume, so the first Update reaches every source even at full volume.
    appliedSound_ = -1;
    coins_ = mg::Prefs::GetInt(keys::Score);
    if (placeMusic && !music.empty() && music[0]) {
        auto& e = mg::Engine::Current();
        mg::AudioSource& out = *music[0];
        if (const LevelInfo* info = LevelCatalog::Loaded(e.assets).Find(e.activeBuildIndex())) {
            const std::string name = "music " + info->place;
            // If the place has no clip of its own, the source keeps the one it had and still
            // plays.
            if (const auto* clip = e.assets.Get<mg::AudioClip>(mg::AssetKind::AudioClip, name))
                out.clip = const_cast<mg::AudioClip*>(clip);
        }
        out.loop = true;
        out.Play();
    }
}

void SoundCues::Update() {
    if (const int coins = mg::Prefs::GetInt(keys::Score); coins != coins_) {
        // Going from 40 to 45 sounds; a drop to 30 is silent but remembered, so 35 sounds again.
        if (coins > coins_) Cue("coins");
        coins_ = coins;
    }
    if (SliderMusic) musicVolume = SliderMusic->value();
    if (SliderSound) soundVolume = SliderSound->value();
    for (const auto& m : music)
        if (m) m->SetVolume(musicVolume);
    // At full volume every source already plays as it should; otherwise each one is turned down, also those that
    // appeared since the latest frame (creatures' and the player's own sources, temporary positioned sources).
    if (soundVolume == 1 && appliedSound_ == 1) return;
    // Inactive sources are included, so they already have the right volume when switched on. The
    // music sources are left out because they follow musicVolume.
    for (auto* s : mg::Engine::Current().FindObjectsOfType<mg::AudioSource>(true))
        if (std::none_of(music.begin(), music.end(), [s](const auto& m) { return m.get() == s; })) s->SetVolume(soundVolume);
    appliedSound_ = soundVolume;
}

}  // namespace game
