/*
 * Fills the card's texts once from the catalog entry for the active scene's build index, then
 * shows the card. Show notes whether the pause menu is up, and that one flag decides where Place
 * puts the card, what Update accepts as a reason to hide it, and whether Hide has a placement to
 * undo.
 */
#include "level/GoalCard.h"

#include "core/level_catalog.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/ui/ui.h"

namespace game {

void GoalCard::Describe(mg::TypeBuilder<GoalCard>& t) {
    t.field("card", &GoalCard::card)
        .field("title", &GoalCard::title)
        .field("goal", &GoalCard::goal)
        .field("tip", &GoalCard::tip)
        .field("pausePanel", &GoalCard::pausePanel)
        .field("playScreen", &GoalCard::playScreen)
        .field("pauseTitle", &GoalCard::pauseTitle)
        .field("pauseY", &GoalCard::pauseY)
        .field("seconds", &GoalCard::seconds)
        .field("shownFor", &GoalCard::shownFor)
        .op("Show", &GoalCard::Show)
        .op("Hide", &GoalCard::Hide);
}

void GoalCard::Start() {
    mg::Engine& e = *gameObject()->engine();
    const LevelInfo* info = LevelCatalog::Loaded(e.assets).Find(e.activeBuildIndex());
    // A scene with no catalog entry gets no card at its start, and the three texts are left
    // untouched.
    if (!info) {
        Hide();
        return;
    }
    if (title) title->text = "Level " + std::to_string(info->level) + ": " + info->name;
    if (goal) goal->text = info->goal;
    if (tip) tip->text = info->tip;
    Show();
}

void GoalCard::Place(bool overPause) {
    auto* rect = card ? card->GetComponent<mg::RectTransform>() : nullptr;
    // The scene's own placement is read once, before the first move. Reading it again while the
    // card hangs over the pause menu would save that position as the play one.
    if (rect && !placed_) {
        playMin_ = rect->anchorMin, playMax_ = rect->anchorMax, playPivot_ = rect->pivot;
        playPos_ = rect->anchoredPosition;
        placed_ = true;
    }
    if (rect) {
        const mg::Vec3 top{0.5f, 1, 0};
        rect->anchorMin = overPause ? top : playMin_;
        rect->anchorMax = overPause ? top : playMax_;
        rect->pivot = overPause ? top : playPivot_;
        rect->anchoredPosition = overPause ? mg::Vec3{0, pauseY, 0} : playPos_;
    }
    if (card) {
        if (auto* upright = card->GetComponent<mg::PortraitRect>()) upright->SetEnabled(!overPause);
        if (auto* tablet = card->GetComponent<mg::TabletRect>()) tablet->SetEnabled(!overPause);
    }
    if (pauseTitle) mg::SetActive(pauseTitle, !overPause);
}

void GoalCard::Show() {
    shownFor = 0;
    overPause_ = pausePanel && pausePanel->activeInHierarchy();
    Place(overPause_);
    mg::SetActive(card, true);
}

void GoalCard::Hide() {
    mg::SetActive(card, false);
    // A showing over the pause menu moved the card and hid the menu's title, so both are put back
    // here. Clearing the flag afterwards makes a repeated Hide skip this.
    if (overPause_) Place(false);
    overPause_ = false;
}

void GoalCard::Update() {
    if (!card || !card->activeSelf()) return;
    bool paused = pausePanel && pausePanel->activeInHierarchy();
    // The start's card goes when the pause menu opens; the pause menu's card goes with the menu.
    if (overPause_ != paused) return Hide();
    // A cleared or failed visit puts its panel up: the start's card goes with the in-play overlay.
    if (!overPause_ && playScreen && !playScreen->activeInHierarchy()) return Hide();
    // With seconds at 4, frames of 0.5 s hide the card on the eighth.
    shownFor += mg::Time::unscaledDeltaTime();
    if (shownFor >= seconds) Hide();
}

}  // namespace game
