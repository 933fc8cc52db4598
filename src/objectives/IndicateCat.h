// A patrolling cat of the stealth levels. Every frame it measures its distance to the player: the level's danger
// indicator shows red while the player is closer than `alert` to this cat or to any other cat sharing the
// indicator, and green otherwise; a player who comes closer than `Attack` is caught. The first catch of a level
// plays the attack sound, stops the cat's patrol where it stands, loops its attack clip, cuts to its own camera,
// hides the player's controls 1 s later and fails the level 5 s later. Later approaches to any cat of the level
// do nothing more than colour the indicator.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/behaviour.h"

namespace mg {
class Image;
class AudioSource;
struct AudioClip;
struct AnimClip;
}  // namespace mg

namespace game {

class IndicateCat : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<IndicateCat>& t);

    static constexpr float kControlsDelay = 1;
    static constexpr float kFailDelay = 5;
    static constexpr float kClipFade = 0.1f;
    static constexpr int kAttackLayer = 1;

    // Scene data: both distances in world units, strict (at exactly a distance the nearer state is not entered).
    float alert = 0;
    float Attack = 0;
    mg::AnimClip* Attackanim = nullptr;   // on this object's clip player, layer 1, looping
    mg::Ref<mg::Image> Indicateimg;     // the danger indicator, shared by the cats of a level
    mg::Ref<mg::GameObject> CameraCat;  // the cut-away camera, shown from the catch on
    mg::Ref<mg::GameObject> Player;     // found by the tag "Player" at start
    mg::AudioClip* AttackSound = nullptr;
    mg::Ref<mg::AudioSource> Sound;

    // Shared by every cat of the level. A level has at most one caught sequence: the first catch clears
    // PlayOneTime. Catches are detected only while StunCount is 0; each cat resets both when it starts.
    static inline int PlayOneTime = 1;
    static inline int StunCount = 0;

    void controls();  // the timed call "controls", 1 s after the catch
    void fail();      // the timed call "fail", 5 s after the catch

    void Start() override;
    void Update() override;

private:
    bool alerted_ = false;  // the player was within the alert range in the latest frame
    // The indicators some cat has turned red in the current frame: a cat that is far from the player leaves those
    // red, so a shared indicator is red while any of its cats is near, whatever order the cats update in.
    static inline std::vector<const mg::Image*> redThisFrame_;
    static inline std::uint64_t redFrame_ = 0;
    void Caught();
};

}  // namespace game
