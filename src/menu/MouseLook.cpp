/*
 * Dresses the mouse once, at start, for a single character: the index from Chosen selects an
 * accessory, its joint, an ear scale and a tail scale from parallel lists. A list too short for
 * that index does no harm, as the scales fall back to 1 and no accessory is shown.
 */
#include "menu/MouseLook.h"

#include <cmath>

#include "menu/MenuGui.h"
#include "platform/object.h"

namespace game {

void MouseLook::Describe(mg::TypeBuilder<MouseLook>& t) {
    t.field("character", &MouseLook::character)
        .field("accessories", &MouseLook::accessories)
        .field("attachTo", &MouseLook::attachTo)
        .field("earScale", &MouseLook::earScale)
        .field("tailScale", &MouseLook::tailScale)
        .field("ears", &MouseLook::ears)
        .field("tail", &MouseLook::tail);
}

int MouseLook::Chosen() const { return character >= 0 ? character : MenuGui::value_count; }

namespace {
float ScaleAt(const std::vector<float>& list, int i) {
    if (i < 0 || i >= static_cast<int>(list.size())) return 1;
    const float k = list[static_cast<std::size_t>(i)];
    return std::isfinite(k) && k > 0.05f && k < 5 ? k : 1;  // a broken value keeps the model's own size
}
}  // namespace

void MouseLook::Start() {
    const int chosen = Chosen();
    for (std::size_t i = 0; i < accessories.size(); ++i) {
        mg::GameObject* a = accessories[i];
        if (!a) continue;
        const bool worn = static_cast<int>(i) == chosen;
        a->SetActive(worn);
        // With no joint listed for it, the accessory is still shown and stays under its present
        // parent.
        if (worn && i < attachTo.size() && attachTo[i]) a->SetParent(attachTo[i], true);
    }
    const float ear = ScaleAt(earScale, chosen), tailK = ScaleAt(tailScale, chosen);
    // Assigned, not multiplied: the joint's earlier scale is replaced.
    for (mg::GameObject* e : ears)
        if (e) e->localScale = {ear, ear, ear};
    if (tail) tail->localScale = {tailK, tailK, tailK};
}

}  // namespace game
