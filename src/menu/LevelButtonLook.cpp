/*
 * Works out a level button's lock and badge anew each frame from saved progress. IsOpen reads the
 * progress mark, while IsCleared reads the star keys. NextToPlay combines both to pick one level,
 * which each button compares with its own.
 */
#include "menu/LevelButtonLook.h"

#include <algorithm>
#include <cmath>

#include "core/level_catalog.h"
#include "core/progress_keys.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/time.h"

namespace game {

void LevelButtonLook::Describe(mg::TypeBuilder<LevelButtonLook>& t) {
    t.field("level", &LevelButtonLook::level).field("lock", &LevelButtonLook::lock).field("next", &LevelButtonLook::next);
}

bool LevelButtonLook::IsOpen(int level) {
    // Level 4, for example, opens once the mark reaches 3.
    return level <= build::FirstLevel || mg::Prefs::GetInt(keys::Lock) >= level - 1;
}

bool LevelButtonLook::IsCleared(int level) {
    for (std::string_view key : {keys::OneStar, keys::TwoStar, keys::ThreeStar})
        if (mg::Prefs::GetInt(ComposedKey(key, level)) == 1) return true;
    return false;
}

int LevelButtonLook::NextToPlay(int count) {
    // The mark only rises, so the level after it is the first not yet reached; a replayed early level keeps it.
    const int after = std::max(mg::Prefs::GetInt(keys::Lock), 0) + 1;
    // With a mark of 3 and 10 levels, this tries 4 to 10; the second loop then returns to 1 to 3
    // for one left unrated.
    for (int n = std::max(after, build::FirstLevel); n <= count; ++n)
        if (!IsCleared(n)) return n;
    for (int n = build::FirstLevel; n < after && n <= count; ++n)
        if (!IsCleared(n)) return n;
    return 0;
}

void LevelButtonLook::Update() {
    const int count = static_cast<int>(LevelCatalog::Loaded(mg::Engine::Current().assets).levels().size());
    const bool isNext = level == NextToPlay(count);
    mg::SetActive(lock, !IsOpen(level));
    mg::SetActive(next, isNext);
    if (isNext && next) {
        // The scale swings between 0.92 and 1.08 about every 1.6 seconds, in unscaled time so that
        // pausing game time doesn't stop it.
        const float k = 1.0f + 0.08f * static_cast<float>(std::sin(mg::Time::unscaledTime() * 4.0));
        next->localScale = {k, k, 1};
    }
}

}  // namespace game
