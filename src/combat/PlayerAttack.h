// The player's bite, death and move zones. The attack button plays the attack clip and casts one ray forward from
// each snout point: a creature tagged "Enemy" that a ray strikes loses 10 health and dies once its bar is nearly
// empty. When the level's health meter runs nearly empty the mouse dies (death clip, movement off) and the level
// fails 5 s later. Standing in a "cave" or "env" volume freezes the mouse and shows a button that moves it to the
// zone's destination.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/physics/physics.h"

namespace mg {
class Animation;
class AudioSource;
struct AudioClip;
struct AnimClip;
}  // namespace mg

namespace game {

class PlayerAttack : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<PlayerAttack>& t);

    static constexpr float kBiteDamage = 10;
    static constexpr float kKillBar = 0.1f;       // a struck creature whose bar falls below this dies
    static constexpr float kFailDelay = 5;
    static constexpr float kClipFade = 0.1f;  // attack and death clips, stopping every other clip
    static constexpr float kZoneFade = 0.3f;  // "idle" in a move zone, same layer
    static constexpr int kAttackLayer = 1, kDeathLayer = 2;

    mg::Ref<mg::GameObject> Player;  // the player's root, with CharacterAnimation; what the move buttons move
    mg::Ref<mg::GameObject> Cave;    // where the cave button puts the player
    mg::Ref<mg::GameObject> Env;     // where the env button puts the player
    std::vector<mg::Ref<mg::GameObject>> RayCast;  // origins of the attack rays, one ray each
    float RayLength = 1.5f;
    mg::Ref<mg::AudioSource> GameSound;
    mg::AudioClip* ButtonSound = nullptr;  // the bite
    mg::AudioClip* BtnSound = nullptr;     // the move buttons
    mg::AnimClip* Attack = nullptr;        // clips addressed by name on this object's clip player
    mg::AnimClip* Death = nullptr;
    mg::Ref<mg::GameObject> CaveBtn;
    mg::Ref<mg::GameObject> EnvBtn;

    void OnClickAttack();
    void MovePlayerCave();
    void MovePlayerEnv();
    void Fail();  // the timed call "Fail", 5 s after the death
    mg::Routine PlayAnim();  // the bite's sound, then the attack clip's length

    void Start() override;
    void Update() override;
    void OnTriggerStay(mg::Collider& other) override;
    void OnTriggerExit(mg::Collider& other) override;

private:
    mg::Animation* OwnAnimation() const;
    void SetMovement(bool on) const;
    void BiteAlong(const mg::GameObject* origin);

    mg::RaycastHit Hitt;  // the latest attack ray's hit
    struct Struck {
        mg::GameObject* creature;
        float damage;
    };
    std::vector<Struck> struck_;  // what the latest press took, per creature
    bool cavebool = false;  // move to Cave at the start of the next frame
    bool EnvBool = false;   // move to Env at the start of the next frame
    bool deadbool = true;   // the death is still to be handled
    mg::Ref<mg::Animation> anim;  // the first clip player on the object or below it at start
};

}  // namespace game
