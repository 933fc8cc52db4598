// The consumption objective shared by eating and drinking. The component sits on the player and reacts to the
// trigger volumes it stands in: inside a volume with the consumer's tag the on-screen button shows; holding it
// fills a portion bar (a portion takes 10 s of holding) while the eating clip plays; a full portion is owed to the
// item, which is taken away on the next physics step inside a matching volume. A full health meter clears the
// level 3 s later, however it was filled.
//
// Eating and drinking run this one algorithm and differ only in a few rules (ConsumeRules): the tag of their
// items, how health is given (per second of holding or once per portion) and whether the item's map marker goes.
#pragma once

#include <string_view>

#include "platform/behaviour.h"

namespace mg {
class Image;
class AudioSource;
struct AudioClip;
struct AnimClip;
}  // namespace mg

namespace game {

class GamePlay;

// What sets one kind of consumer apart.
struct ConsumeRules {
    std::string_view tag;    // tag of the items' trigger volumes
    float lifePerSecond;     // health given per second of holding, to the meter and to its shop copy
    float lifePerPortion;    // health given when a portion completes, to both
    bool removesMapMarker;   // a consumed item leaves the map at once
    std::string_view sound;  // heard again and again while the button is held ("eat", "drink")
    float soundEvery;        // seconds between two
};

class Consumer : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<Consumer>& t);

    static constexpr float kPortionRate = 0.1f;  // of the portion bar per second of holding
    static constexpr float kClipFade = 0.1f;
    static constexpr int kClipLayer = 11;
    static constexpr float kClearDelay = 3;

    // Scene data.
    mg::Ref<mg::GameObject> Foodbtn;  // the eat (drink) button, shown inside a matching volume
    mg::Ref<mg::GameObject> food;     // the prop shown while the button is held
    mg::Ref<mg::Image> FoodBar;       // the current portion, 0..1
    mg::Ref<mg::AudioSource> GameSound;
    mg::AudioClip* BtnSound = nullptr;  // the click, on press and on release
    mg::AnimClip* EatAnim = nullptr;    // played on this object's clip player while consuming

    void FoodOnClickStart();  // the button's press-down
    void FoodOnClickStop();   // its release; the portion keeps its fill
    void ClearCall();         // the timed call that clears the level

    void Start() override;
    void Update() override;
    void OnTriggerStay(mg::Collider& other) override;
    void OnTriggerExit(mg::Collider& other) override;

protected:
    explicit Consumer(const ConsumeRules& rules) : rules_(rules) {}

private:
    void SetUpClip();
    void Click();
    static void Raise(mg::Image* meter, float amount);

    const ConsumeRules& rules_;
    bool Colectbool = false;  // the button is held and the portion is filling
    bool foodbool = false;    // a portion is done and the item is still to be taken away
    float soundWait_ = 0;     // until the next eating or drinking sound
};

}  // namespace game
