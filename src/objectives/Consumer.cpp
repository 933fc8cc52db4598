/*
 * Turns holding a button into portions, and takes one item for each finished portion. The two
 * button calls switch Colectbool, and while it is set Update fills FoodBar; a full bar clears it
 * and sets foodbool, the debt. OnTriggerStay, or Update while keep_ still holds the item, settles
 * that debt through Take. Health is given to the level's Life and Shop_Life alike, by time or by
 * portion as rules_ has it, and a full Life can then schedule the clear.
 */
#include "objectives/Consumer.h"

#include <algorithm>

#include "core/SoundCues.h"
#include "level/GamePlay.h"
#include "platform/anim/animation.h"
#include "platform/assets.h"
#include "platform/audio/audio.h"
#include "platform/engine.h"
#include "platform/minimap/minimap.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui.h"

namespace game {


void Consumer::Describe(mg::TypeBuilder<Consumer>& t) {
    t.field("Foodbtn", &Consumer::Foodbtn)
        .field("food", &Consumer::food)
        .field("FoodBar", &Consumer::FoodBar)
        .field("GameSound", &Consumer::GameSound)
        .field("BtnSound", &Consumer::BtnSound)
        .field("EatAnim", &Consumer::EatAnim)
        .field("Colectbool", &Consumer::Colectbool)
        .field("foodbool", &Consumer::foodbool)
        .op("FoodOnClickStart", &Consumer::FoodOnClickStart)
        .op("FoodOnClickStop", &Consumer::FoodOnClickStop)
        .op("ClearCall", &Consumer::ClearCall);
}

// The eating clip plays once, on a layer above the movement and attack clips.
void Consumer::SetUpClip() {
    if (!EatAnim) return;
    auto* anim = gameObject()->GetComponent<mg::Animation>();
    if (!anim) return;
    if (auto* s = anim->State(EatAnim->name)) {
        s->layer = kClipLayer;
        s->wrapMode = mg::WrapMode::Once;
    }
}

void Consumer::Raise(mg::Image* meter, float amount) {
    if (meter) meter->SetFillAmount(meter->fillAmount() + amount);
}

void Consumer::Start() {
    SetUpClip();
    mg::SetActive(Foodbtn, false);
    Colectbool = false;
    mg::SetActive(food, false);
    if (FoodBar) FoodBar->SetFillAmount(0);
    foodbool = false;
}

void Consumer::Update() {
    SetUpClip();
    auto* level = mg::Engine::Current().FindObjectOfType<GamePlay>();
    if (Colectbool) {
        const float dt = mg::Time::deltaTime();
        soundWait_ -= dt;
        // A press sets the wait to 0, so the cue sounds on the next frame and then every
        // soundEvery seconds of holding.
        if (soundWait_ <= 0) {
            SoundCues::Cue(rules_.sound);
            soundWait_ = rules_.soundEvery;
        }
        // A frame of 0.05 s adds 0.02 to a 2.5 s portion. The lower bound keeps a portionSeconds
        // of 0 from dividing by zero.
        Raise(FoodBar, dt / std::max(rules_.portionSeconds, 1e-3f));
        if (level && rules_.lifePerSecond != 0) {
            Raise(level->Life, rules_.lifePerSecond * dt);
            Raise(level->Shop_Life, rules_.lifePerSecond * dt);
        }
        if (auto* anim = gameObject()->GetComponent<mg::Animation>(); anim && EatAnim)
            anim->CrossFade(EatAnim->name, kClipFade, mg::PlayMode::StopAll);
        // The bar itself is the measure of progress, so a portion can finish only where a FoodBar
        // is set.
        if (FoodBar && FoodBar->fillAmount() >= 1) {
            if (level && rules_.lifePerPortion != 0) {
                Raise(level->Life, rules_.lifePerPortion);
                Raise(level->Shop_Life, rules_.lifePerPortion);
            }
            FoodBar->SetFillAmount(0);
            // A fill of 1 leaves the item at its smallest but gives the prop its full size back,
            // ready for the next portion.
            Shrink(1);
            mg::SetActive(food, false);
            // The hold ends here even if the button is still down; the next portion needs a new
            // press.
            Colectbool = false;
            foodbool = true;
        } else if (FoodBar) {
            Shrink(FoodBar->fillAmount());
        }
    }
    // Out of the volume but still by the item, the button stays; a portion done there takes that item.
    if (Foodbtn && Foodbtn->activeSelf()) {
        // The debt is settled before the button's expiry is considered, so a portion finished just
        // outside the volume still takes its item.
        if (mg::GameObject* kept = keep_.Outside(gameObject()); kept && foodbool) Take(kept);
        else if (keep_.Gone(gameObject())) mg::SetActive(Foodbtn, false);
    }
    // Every frame the meter stays full schedules another call; the level controller pays out only once.
    // The full meter decides the visit cleared, unless it was already lost.
    if (rules_.clearsWhenFull && level && level->Life && level->Life->fillAmount() >= 1 && GamePlay::DecideClear())
        Invoke("ClearCall", kClearDelay);
}

void Consumer::Reach(mg::GameObject* item) {
    // The same item is reported on every physics step. Reading its scales again would record a
    // shrunken size as the original, and it would shrink further each time.
    if (item == reach_) return;
    reach_ = item;
    reachLooks_.clear();
    if (!rules_.shrinks || !item) return;
    std::vector<mg::GameObject*> todo{item};
    // Walks the item and all its descendants with an explicit stack, noting the size of those that
    // have a mesh renderer.
    while (!todo.empty()) {
        mg::GameObject* o = todo.back();
        todo.pop_back();
        if (o->GetComponent<mg::MeshRenderer>()) reachLooks_.push_back({o, o->localScale});
        for (mg::GameObject* c : o->children()) todo.push_back(c);
    }
}

void Consumer::Shrink(float fill) {
    if (!rules_.shrinks) return;
    // The factor runs from 1 at an empty bar through 0.65 at half to 0.3 at a full one. It is
    // applied to the recorded scale, not the current one, so repeated calls do not compound.
    const float k = 1 - (1 - kShrinkLeft) * std::clamp(fill, 0.0f, 1.0f);
    for (const Look& l : reachLooks_)
        if (!l.object->destroyed()) l.object->localScale = l.scale * k;
    // The prop's size is recorded the first time it is seen, before it is shrunk, and anew if food
    // comes to point at another object.
    if (food && foodLook_.object != food) foodLook_ = {food, food->localScale};
    if (foodLook_.object) foodLook_.object->localScale = foodLook_.scale * (fill >= 1 ? 1 : k);
}

void Consumer::Click() {
    if (GameSound && BtnSound) GameSound->PlayOneShot(BtnSound, 1);
}

void Consumer::FoodOnClickStart() {
    Click();
    soundWait_ = 0;  // the first mouthful is heard at once
    mg::SetActive(food, true);
    Colectbool = true;
}

void Consumer::FoodOnClickStop() {
    Click();
    mg::SetActive(food, false);
    Colectbool = false;
}

void Consumer::ClearCall() {
    if (auto* level = mg::Engine::Current().FindObjectOfType<GamePlay>()) level->ClearCall();
}

void Consumer::Take(mg::GameObject* item) {
    // Untagged now so that no other step or consumer counts it again.
    mg::Engine::Current().Destroy(item);
    if (rules_.removesMapMarker) mg::MapMarker::Remove(item);
    item->SetTag("Untagged");
    // The recorded looks point at parts of this item, so they are forgotten before it is gone.
    if (item == reach_) Reach(nullptr);
    keep_.Clear();
    mg::SetActive(Foodbtn, false);
    foodbool = false;
}

void Consumer::OnTriggerStay(mg::Collider& other) {
    mg::GameObject* item = other.gameObject();
    if (item->tag() != rules_.tag) return;
    mg::SetActive(Foodbtn, true);
    Reach(item);
    keep_.Inside(gameObject(), item);
    // A portion is finished in Update, so the item is taken on the first physics step after it
    // that finds the player inside.
    if (foodbool) Take(item);
}

void Consumer::OnTriggerExit(mg::Collider& other) {
    // The tag is tested first, so leaving some other volume does not reach keep_.
    if (other.gameObject()->tag() == rules_.tag && keep_.Left(gameObject(), other.gameObject()))
        mg::SetActive(Foodbtn, false);
}

}  // namespace game
