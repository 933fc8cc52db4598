/*
 * Walks through the named steps in order: Update moves past each one that Done reports finished,
 * then sets the label and panel for the one it stops at. Done compares the scene with values
 * remembered earlier, the start position, the food count and the bite flag, so Start must record
 * the first two before it calls Update.
 */
#include "level/LevelHints.h"

#include "core/tags.h"
#include "platform/engine.h"
#include "platform/ui/ui.h"

namespace game {

namespace {
constexpr std::string_view kFoodTag = "Food";
}

void LevelHints::Describe(mg::TypeBuilder<LevelHints>& t) {
    t.field("steps", &LevelHints::steps)
        .field("texts", &LevelHints::texts)
        .field("keyTexts", &LevelHints::keyTexts)
        .field("panel", &LevelHints::panel)
        .field("label", &LevelHints::label)
        .field("eatButton", &LevelHints::eatButton)
        .field("walkDistance", &LevelHints::walkDistance)
        .field("step", &LevelHints::step)
        .op("Bitten", &LevelHints::Bitten);
}

void LevelHints::Start() {
    mg::Engine& e = *gameObject()->engine();
    if (auto* player = e.FindWithTag(kPlayerTag)) start_ = player->position();
    food_ = static_cast<int>(e.FindGameObjectsWithTag(kFoodTag).size());
    step = 0;
    Update();
}

void LevelHints::Bitten() { bitten_ = true; }

bool LevelHints::Done(const std::string& name) {
    mg::Engine& e = *gameObject()->engine();
    if (name == "move") {
        auto* player = e.FindWithTag(kPlayerTag);
        // Without a player the walk cannot be measured, so the step passes instead of holding up
        // the rest.
        if (!player) return true;
        mg::Vec3 d = player->position() - start_;
        // Squared floor distance, no root needed: with walkDistance 2, a move of 1.5 on both x and
        // z gives 4.5 against 4 and is enough.
        return d.x * d.x + d.z * d.z >= walkDistance * walkDistance;
    }
    if (name == "eat" || name == "more") return static_cast<int>(e.FindGameObjectsWithTag(kFoodTag).size()) < food_;
    if (name == "bite") return bitten_;
    return true;  // a step this component does not know
}

void LevelHints::Update() {
    while (step < static_cast<int>(steps.size()) && Done(steps[step])) {
        ++step;
        bitten_ = false;  // a bite counts for the bite hint only once it is up
        // A fresh count keeps the item that finished "eat" from also finishing "more": after a
        // drop from 5 to 4, the next step needs 3.
        food_ = static_cast<int>(gameObject()->engine()->FindGameObjectsWithTag(kFoodTag).size());
    }
    bool up = step < static_cast<int>(steps.size());
    // The eat hint waits until the mouse stands in food, where the eat button comes up.
    if (up && steps[step] == "eat" && !(eatButton && eatButton->activeInHierarchy())) up = false;
    if (up && label) {
        const auto i = static_cast<std::size_t>(step);
        const bool keys = gameObject()->engine()->input.namesKeys() && i < keyTexts.size() && !keyTexts[i].empty();
        // A step beyond the end of texts shows an empty label.
        label->text = keys ? keyTexts[i] : i < texts.size() ? texts[i] : std::string();
    }
    mg::SetActive(panel, up);
}

}  // namespace game
