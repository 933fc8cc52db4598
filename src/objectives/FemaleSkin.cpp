/*
 * Looks up the renderer and applies the chosen skin again on every update, so a new menu choice
 * shows without any event.
 */
#include "objectives/FemaleSkin.h"

#include "menu/MenuGui.h"
#include "platform/assets.h"
#include "platform/object.h"
#include "platform/render/mesh_renderer.h"

namespace game {

void FemaleSkin::Describe(mg::TypeBuilder<FemaleSkin>& t) {
    t.field("MouseBody", &FemaleSkin::MouseBody).field("MouseSkins", &FemaleSkin::MouseSkins);
}

void FemaleSkin::Update() {
    auto* body = MouseBody ? MouseBody->GetComponent<mg::MeshRenderer>() : nullptr;
    if (!body) return;
    // Matching instead of indexing keeps an out-of-range choice from reading past the list.
    for (std::size_t i = 0; i < MouseSkins.size(); ++i)
        if (static_cast<int>(i) == MenuGui::value_count) body->material = MouseSkins[i];
}

}  // namespace game
