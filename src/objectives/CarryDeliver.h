// The shared carry-and-deliver loop of the nest and feeding levels. The mouse picks up one item at a time from a
// trigger volume tagged "branches" (collect button, then the next physics step at an item), carries it to the
// volume tagged "Out" and drops it there (drop button). Every counted drop reveals the next delivered item at the
// delivery point. What a delivery leads to differs per level and is read from the component's CarryRules.
#pragma once

#include <vector>

#include "objectives/ItemReach.h"
#include "platform/behaviour.h"

namespace mg {
struct AudioClip;
class AudioSource;
class Image;
}  // namespace mg

namespace game {

// The differences between the carry levels.
struct CarryRules {
    int* count;          // the class-wide delivery counter
    bool opensFinish;    // four deliveries open the finish, and a "Finsh" volume clears the level
    bool fillsBar;       // each delivery fills a quarter of the female's bar, and a full bar clears the level
    bool removesMarker;  // a picked-up item's minimap marker goes at once
};

class CarryDeliver : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<CarryDeliver>& t);

    static constexpr float kClearDelay = 3;    // seconds from the win to the level's clear
    static constexpr int kFinishDeliveries = 4;
    static constexpr float kBarPerDelivery = 0.25f;

    // Scene data shared by both levels.
    mg::Ref<mg::GameObject> Colectbtn;  // shown while the empty-handed mouse stands at an item
    mg::Ref<mg::GameObject> carried;    // the item shown on the mouse (named per level)
    mg::Ref<mg::GameObject> Outbtn;     // shown when the carrying mouse enters the delivery volume
    mg::Ref<mg::GameObject> OutPoint;   // the delivery marker, from the first pickup on
    std::vector<mg::Ref<mg::GameObject>> OutBranches;  // delivered items at the delivery point, revealed one by one
    mg::Ref<mg::AudioSource> GameSound;
    mg::AudioClip* BtnSound = nullptr;
    // Scene data of one level only.
    mg::Ref<mg::GameObject> finishpoint;  // the finish, shown after four deliveries
    mg::Ref<mg::GameObject> FinishColl;   // what closes the finish until then
    mg::Ref<mg::Image> Femalebar;         // the female's bar, 0..1

    void CollectOnClick();
    void OutOnClick();
    void ClearCall();  // only as a timed call of this component

    int Delivered() const { return *rules_.count; }  // counted drops this level
    bool Carrying() const { return Controls; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(mg::Collider& other) override;
    void OnTriggerStay(mg::Collider& other) override;
    void OnTriggerExit(mg::Collider& other) override;

protected:
    explicit CarryDeliver(const CarryRules& rules) : rules_(rules) {}

    bool Colectbool = false;  // collect pressed; the pickup completes at the next step at an item
    bool Controls = false;    // carrying an item

private:
    void Click() const;
    void PickUp(mg::GameObject* item);  // the pressed collect takes `item`
    const CarryRules& rules_;
    ItemReach keep_;  // how long the collect button stays for the item last stood at
};

}  // namespace game
