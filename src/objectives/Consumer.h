// The consumption objective shared by eating and drinking. The component sits on the player and reacts to the
// trigger volumes it stands in: inside a volume with the consumer's tag the on-screen button shows; holding it
// fills a portion bar while the eating clip plays (a crumb takes 2.5 s of holding, a drink 10 s) and the item
// being eaten, and the bite at the snout, shrink as the bar fills; a full portion is owed to the item, which is
// taken away on the next physics step inside a matching volume. On the eating and drinking levels a full health
// meter clears the level 3 s later, however it was filled; the snacks of the fight levels only heal.
//
// Eating and drinking run this one algorithm and differ only in a few rules (ConsumeRules): the tag of their
// items, how health is given (per second of holding or once per portion) and whether the item's map marker goes.
#pragma once

#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "objectives/ItemReach.h"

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
    float portionSeconds;    // seconds of holding a portion takes
    bool shrinks;            // the item in reach and the prop at the snout shrink as the portion fills
    float lifePerSecond;     // health given per second of holding, to the meter and to its shop copy
    float lifePerPortion;    // health given when a portion completes, to both
    bool removesMapMarker;   // a consumed item leaves the map at once
    std::string_view sound;  // heard again and again while the button is held ("eat", "drink")
    float soundEvery;        // seconds between two
    bool clearsWhenFull = true;  // a full health meter clears the level (the eating and drinking levels)
};

class Consumer : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<Consumer>& t);

    // What is left of a shrinking item's look when its portion is all but done (a share of its size).
    static constexpr float kShrinkLeft = 0.3f;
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
    // The looks of the item in reach and of the prop, sized by the portion's fill.
    void Shrink(float fill);
    void Reach(mg::GameObject* item);
    // The owed portion takes `item`: gone at the end of the frame, untagged at once.
    void Take(mg::GameObject* item);

    const ConsumeRules& rules_;
    bool Colectbool = false;  // the button is held and the portion is filling
    bool foodbool = false;    // a portion is done and the item is still to be taken away
    float soundWait_ = 0;     // until the next eating or drinking sound
    struct Look {
        mg::GameObject* object;
        mg::Vec3 scale;  // as the scene made it
    };
    mg::GameObject* reach_ = nullptr;  // the matching item the player stood in last
    ItemReach keep_;                   // how long the button stays for it
    std::vector<Look> reachLooks_;     // its drawn parts
    Look foodLook_{nullptr, {1, 1, 1}};
};

}  // namespace game
