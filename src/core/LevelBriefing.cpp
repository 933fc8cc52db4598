/*
 * Writes the briefing texts from the level number and its catalog entry, on enabling and again
 * every frame, so a changed choice shows while the screen is up.
 */
#include "core/LevelBriefing.h"

#include "core/level_catalog.h"
#include "core/progress_keys.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/ui/ui.h"

namespace game {

void LevelBriefing::Describe(mg::TypeBuilder<LevelBriefing>& t) {
    t.field("title", &LevelBriefing::title)
        .field("goal", &LevelBriefing::goal)
        .field("tip", &LevelBriefing::tip)
        .field("next", &LevelBriefing::next);
}

int LevelBriefing::Level() const {
    if (next) return mg::Engine::Current().activeBuildIndex() + 1;
    const int level = mg::Prefs::GetInt(keys::Level);
    // A stored 0 counts as no level chosen and briefs the first one.
    return level == 0 ? build::FirstLevel : level;
}

void LevelBriefing::OnEnable() { Fill(); }

void LevelBriefing::Update() { Fill(); }

void LevelBriefing::Fill() {
    const int level = Level();
    // Find may give null: an unknown level 4 reads just "Level 4", with goal and tip emptied.
    const LevelInfo* info = LevelCatalog::Loaded(mg::Engine::Current().assets).Find(level);
    // A level the catalog does not know is still named by its number.
    if (title) title->text = "Level " + std::to_string(level) + (info && !info->name.empty() ? ": " + info->name : "");
    if (goal) goal->text = info ? info->goal : "";
    if (tip) tip->text = info && !info->tip.empty() ? "Tip: " + info->tip : "";
}

}  // namespace game
