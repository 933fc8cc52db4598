// A pool of at most 20 floating text items (damage numbers and the like) shown over the pool's own point of the
// 3D scene. The first 20 requests each create an item, even when earlier ones are idle again; after that the pool
// reuses idle items, oldest first, and drops a request while all 20 are busy. Items are never destroyed by the
// pool: they live on its canvas, so the pool should live no longer than its canvas (best on the canvas itself).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/behaviour.h"

namespace mg {
class Canvas;
}  // namespace mg

namespace game {

class FloatingDamage;

class FloatingDamagePooler : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<FloatingDamagePooler>& t);

    static constexpr int MAX_OBJ = 20;
    // The template of every item, by its resource path.
    static constexpr std::string_view kItemTemplate = "Templates/FloatingDamage 1";

    mg::Ref<mg::Canvas> canvas;  // the screen canvas the items are placed on

    void CreateOrUseObj(const std::string& text) { Show(text); }
    // CreateOrUseObj that tells which item shows the text (to colour it), or null when the text was dropped.
    FloatingDamage* Show(const std::string& text);
    // The same for a number, shown in decimal: what a button binding or the console can pass.
    void CreateOrUseObj(int number);

    const std::vector<mg::Ref<FloatingDamage>>& items() const { return pooler; }

private:
    FloatingDamage* NewItem();

    std::vector<mg::Ref<FloatingDamage>> pooler;  // every item created, in creation order
};

}  // namespace game
