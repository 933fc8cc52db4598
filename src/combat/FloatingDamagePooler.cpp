/*
 * Hands out floating text items, building new ones until the pool is full and then reusing those
 * whose object is inactive. Show does the work for both CreateOrUseObj forms: it obtains an item,
 * places it over the pool's own object, sets the text and starts the display. The item makes
 * itself idle again when its display ends, so nothing has to be given back.
 */
#include "combat/FloatingDamagePooler.h"

#include <algorithm>

#include "combat/FloatingDamage.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/ui/ui.h"

namespace game {

// The cast picks the int overload of CreateOrUseObj; the bare name would be ambiguous with the
// string one.
void FloatingDamagePooler::Describe(mg::TypeBuilder<FloatingDamagePooler>& t) {
    t.field("canvas", &FloatingDamagePooler::canvas)
        .field("pooler", &FloatingDamagePooler::pooler)
        .op("CreateOrUseObj", static_cast<void (FloatingDamagePooler::*)(int)>(&FloatingDamagePooler::CreateOrUseObj));
}

// A new item from the template, on the canvas with the template's own local placement; null when the template is
// missing or carries no FloatingDamage.
FloatingDamage* FloatingDamagePooler::NewItem() {
    auto& e = mg::Engine::Current();
    const auto* prefab = e.assets.Get<mg::Prefab>(mg::AssetKind::Prefab, std::string(kItemTemplate));
    if (!prefab) return nullptr;
    mg::GameObject* go = e.Instantiate(*prefab, {}, {});
    if (!go) return nullptr;
    if (canvas) go->SetParent(canvas->gameObject(), false);
    auto* item = go->GetComponent<FloatingDamage>();
    // Without the component the new object could never be shown or reused, so it is not left on
    // the canvas.
    if (!item) e.Destroy(go);
    return item;
}

FloatingDamage* FloatingDamagePooler::Show(const std::string& text) {
    FloatingDamage* item = nullptr;
    if (static_cast<int>(pooler.size()) < MAX_OBJ) {
        item = NewItem();
        // A failed build adds nothing to the pool, so the next request tries again.
        if (!item) return nullptr;
        pooler.push_back(item);
    } else {
        const auto busy = std::count_if(pooler.begin(), pooler.end(), [](const FloatingDamage* d) { return d->busy(); });
        if (busy == static_cast<std::ptrdiff_t>(pooler.size())) return nullptr;  // all busy: the text is dropped
        // The count above proves that at least one item is idle, so the search cannot return
        // end().
        item = *std::find_if(pooler.begin(), pooler.end(), [](const FloatingDamage* d) { return !d->busy(); });
        item->gameObject()->SetActive(true);
    }
    item->PlaceOver(gameObject()->position());
    if (item->textDamage) item->textDamage->text = text;
    item->ShowMe();
    return item;
}

void FloatingDamagePooler::CreateOrUseObj(int number) { CreateOrUseObj(std::to_string(number)); }

}  // namespace game
