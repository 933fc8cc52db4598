/*
 * Rebuilds the counter's text every frame from the player's carry component, and leaves the last
 * text standing while the label, the player or that component is absent.
 */
#include "objectives/CarryCount.h"

#include "core/tags.h"
#include "objectives/CarryDeliver.h"
#include "platform/engine.h"
#include "platform/ui/ui.h"

namespace game {

void CarryCount::Describe(mg::TypeBuilder<CarryCount>& t) {
    t.field("label", &CarryCount::label).field("caption", &CarryCount::caption).field("of", &CarryCount::of);
}

void CarryCount::Update() {
    if (!label) return;
    mg::GameObject* player = gameObject()->engine()->FindWithTag(kPlayerTag);
    const CarryDeliver* carry = player ? player->GetComponent<CarryDeliver>() : nullptr;
    if (!carry) return;
    std::string text = caption + " " + std::to_string(carry->Delivered()) + "/" + std::to_string(of);
    // One delivery made and another item in the mouth reads "Twigs 1/4 +1".
    if (carry->Carrying()) text += " +1";
    label->text = text;
}

}  // namespace game
