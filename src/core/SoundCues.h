// The game's sound effects by event: a game event plays the clip named after it ("bitten", "creature hit",
// "coins"...) once on the scene's sound-effects source, so a sound is changed in sounds.json alone. It also keeps
// the two volumes of the settings sliders across scenes: the menu's sliders set them for every level and back, and
// every source of the scene but the music follows the sound volume. A rise of the coin balance is heard as
// "coins", and a level plays the music of its place ("music kitchen", from the level catalog).
#pragma once

#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"

namespace mg {
class AudioSource;
class Slider;
}  // namespace mg

namespace game {

class SoundCues : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<SoundCues>& t);

    mg::Ref<mg::AudioSource> source;        // where the cues play; its own source when unset
    std::vector<mg::Ref<mg::AudioSource>> music;// sources that follow the music volume instead of the sound volume
    mg::Ref<mg::Slider> SliderMusic;        // the scene's volume sliders
    mg::Ref<mg::Slider> SliderSound;
    bool placeMusic = false;  // the first music source plays the music of the level's place (its own clip else)

    // Cross-scene: the volumes the sliders last showed.
    static inline float musicVolume = 1;
    static inline float soundVolume = 1;

    // Plays the clip of that name once on the cue source of the running scene; false when there is no such source
    // or clip (then nothing plays).
    static bool Cue(std::string_view clip, float volumeScale = 1);

    void Start() override;
    void Update() override;

private:
    mg::AudioSource* Source() const;
    float appliedSound_ = 1;
    int coins_ = 0;
};

}  // namespace game
