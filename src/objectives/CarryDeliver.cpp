/*
 * Runs a pickup and drop cycle on two flags: Colectbool is a collect press still waiting for its
 * item, Controls is a full mouth. The button calls flip the flags and count the drops, while the
 * trigger calls and Update turn a waiting press into a pickup and decide which buttons show. The
 * counter lives outside the object, behind rules_.count, and Update reads it each frame to reveal
 * delivered items and open the finish. Both ways of winning ask GamePlay::DecideClear before
 * scheduling ClearCall.
 */
#include "objectives/CarryDeliver.h"

#include "core/SoundCues.h"
#include "level/GamePlay.h"
#include "platform/assets.h"
#include "platform/audio/audio.h"
#include "platform/controls/controls.h"
#include "platform/engine.h"
#include "platform/minimap/minimap.h"
#include "platform/object.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace game {

namespace {
constexpr const char* kItemTag = "branches";
constexpr const char* kOutTag = "Out";
// Tags are compared as whole strings, so this spelling has to match the one set on the scene's
// volumes.
constexpr const char* kFinishTag = "Finsh";
constexpr const char* kUntagged = "Untagged";

}  // namespace

void CarryDeliver::Describe(mg::TypeBuilder<CarryDeliver>& t) {
    t.field("Colectbtn", &CarryDeliver::Colectbtn)
        .field("Outbtn", &CarryDeliver::Outbtn)
        .field("OutPoint", &CarryDeliver::OutPoint)
        .field("OutBranches", &CarryDeliver::OutBranches)
        .field("GameSound", &CarryDeliver::GameSound)
        .field("BtnSound", &CarryDeliver::BtnSound)
        .field("Colectbool", &CarryDeliver::Colectbool)
        .field("Controls", &CarryDeliver::Controls)
        .op("CollectOnClick", &CarryDeliver::CollectOnClick)
        .op("OutOnClick", &CarryDeliver::OutOnClick)
        .op("ClearCall", &CarryDeliver::ClearCall);
}

void CarryDeliver::Click() const {
    if (GameSound) GameSound->PlayOneShot(BtnSound, 1.0f);
}

// The item appears on the mouse at once, but the one on the floor goes later, in PickUp, which
// OnTriggerStay or Update calls when it finds Colectbool set.
void CarryDeliver::CollectOnClick() {
    Click();
    mg::SetActive(Colectbtn, false);
    mg::SetActive(carried, true);
    Colectbool = true;
}

void CarryDeliver::OutOnClick() {
    Click();
    mg::SetActive(Outbtn, false);
    mg::SetActive(carried, false);
    Controls = false;
    SoundCues::Cue("drop");
    // A drop past the last display slot empties the mouth and counts nothing.
    if (*rules_.count != static_cast<int>(OutBranches.size())) {
        SoundCues::Cue("delivery");
        ++*rules_.count;
        // The quarters add up exactly: four deliveries take the bar from 0 to 1, the value Update
        // waits for.
        if (rules_.fillsBar && Femalebar) Femalebar->SetFillAmount(Femalebar->fillAmount() + kBarPerDelivery);
    }
}

void CarryDeliver::ClearCall() {
    if (auto* level = mg::Engine::Current().FindObjectOfType<GamePlay>()) level->ClearCall();
}

// The counter is static and outlives the component, so without the reset a replayed level would
// begin with the last visit's deliveries.
void CarryDeliver::Start() {
    *rules_.count = 0;
    mg::SetActive(Colectbtn, false);
    mg::SetActive(carried, false);
    Colectbool = false;
    Controls = false;
    mg::SetActive(Outbtn, false);
    mg::SetActive(OutPoint, false);
    if (rules_.opensFinish) {
        mg::SetActive(finishpoint, false);
        mg::SetActive(FinishColl, true);
    }
    if (rules_.fillsBar && Femalebar) Femalebar->SetFillAmount(0);
}

void CarryDeliver::Update() {
    // Out of the item's volume but still by it, the collect button stays, and a press there picks it up.
    if (!Controls) {
        // A waiting press is served before the button's expiry is looked at, so an item still
        // within reach is picked up rather than lost.
        if (mg::GameObject* kept = keep_.Outside(gameObject()); kept && Colectbool) PickUp(kept);
        else if (Colectbtn && Colectbtn->activeSelf() && keep_.Gone(gameObject())) mg::SetActive(Colectbtn, false);
    }
    if (rules_.opensFinish && *rules_.count >= kFinishDeliveries) {
        mg::SetActive(FinishColl, false);
        mg::SetActive(finishpoint, true);
    }
    // Repeats every frame while full; the level controller pays the clear only once.
    if (rules_.fillsBar && Femalebar && Femalebar->fillAmount() >= 1 && GamePlay::DecideClear())
        Invoke("ClearCall", kClearDelay);
    // Shows the slot whose index equals the count; nothing here hides the earlier ones, so they
    // stay. A count equal to the list's size matches no slot.
    for (std::size_t i = 0; i < OutBranches.size(); ++i)
        if (static_cast<int>(i) == *rules_.count) mg::SetActive(OutBranches[i], true);
}

void CarryDeliver::OnTriggerEnter(mg::Collider& other) {
    mg::GameObject* volume = other.gameObject();
    if (Controls && volume->tag() == kOutTag) mg::SetActive(Outbtn, true);
    // Reaching the finish decides the visit cleared; a visit already lost ignores it.
    if (rules_.opensFinish && volume->tag() == kFinishTag && GamePlay::DecideClear()) {
        auto& e = mg::Engine::Current();
        // The stick and the attack button go away for the 3 s between reaching the finish and the
        // clear.
        if (auto* stick = e.FindObjectOfType<mg::Joystick>()) {
            stick->visible = false;
            stick->activated = false;
        }
        if (auto* attack = e.FindObjectOfType<mg::AttackButton>()) attack->visible = false;
        volume->SetTag(kUntagged);  // the finish fires once
        Invoke("ClearCall", kClearDelay);
    }
}

void CarryDeliver::PickUp(mg::GameObject* item) {
    mg::Engine::Current().Destroy(item);
    if (rules_.removesMarker) mg::MapMarker::Remove(item);
    mg::SetActive(Colectbtn, false);
    // Destroy leaves the object in place until the end of the frame, which is why it can still be
    // used here. Without its tag, a further physics step in that time does not take it for an
    // item.
    item->SetTag(kUntagged);
    keep_.Clear();
    SoundCues::Cue("pick up");
    Colectbool = false;
    mg::SetActive(OutPoint, true);
    // From here OnTriggerStay and the pickup in Update do nothing until OutOnClick empties the
    // mouth.
    Controls = true;
}

// Runs on each physics step inside the volume, not just on entry, because the press may come long
// after the mouse walked in.
void CarryDeliver::OnTriggerStay(mg::Collider& other) {
    mg::GameObject* item = other.gameObject();
    if (Controls || item->tag() != kItemTag) return;
    keep_.Inside(gameObject(), item);
    mg::SetActive(Colectbtn, true);
    if (Colectbool) PickUp(item);
}

void CarryDeliver::OnTriggerExit(mg::Collider& other) {
    const std::string& tag = other.gameObject()->tag();
    // Leaving the volume need not hide the collect button: when keep_ still holds the item, Update
    // hides it later. The drop button has no such grace.
    if (tag == kItemTag && keep_.Left(gameObject(), other.gameObject())) mg::SetActive(Colectbtn, false);
    if (tag == kOutTag) mg::SetActive(Outbtn, false);
}

}  // namespace game
