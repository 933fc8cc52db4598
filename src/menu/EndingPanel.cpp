/*
 * Poses the selected mouse and its mate while the ending panel is enabled, and undoes the pose
 * afterwards. Visit leaves the stars and coins in statics, so it has to run before OnEnable reads
 * them. Update looks up the menu's selected mouse each frame and holds it still. LetGo, reached
 * from OnDisable or a changed selection, releases the mouse that still_ remembers.
 */
#include "menu/EndingPanel.h"

#include <string>

#include "menu/MenuGui.h"
#include "menu/SpinLogic.h"
#include "platform/object.h"
#include "platform/ui/ui.h"

namespace game {

void EndingPanel::Describe(mg::TypeBuilder<EndingPanel>& t) {
    t.field("menu", &EndingPanel::menu)
        .field("stars", &EndingPanel::stars)
        .field("earned", &EndingPanel::earned)
        .field("mate", &EndingPanel::mate)
        .field("mateOffset", &EndingPanel::mateOffset)
        .field("mateYaw", &EndingPanel::mateYaw)
        .field("mouseYaw", &EndingPanel::mouseYaw)
        .static_field("lastStars", &EndingPanel::lastStars)
        .static_field("lastCoins", &EndingPanel::lastCoins);
}

void EndingPanel::Visit(int stars, int coins) {
    lastStars = stars;
    lastCoins = coins;
}

mg::GameObject* EndingPanel::Shown() const {
    if (!menu) return nullptr;
    const int i = MenuGui::value_count;
    return i >= 0 && i < static_cast<int>(menu->Mouse.size()) ? menu->Mouse[static_cast<std::size_t>(i)].get() : nullptr;
}

void EndingPanel::OnEnable() {
    // With lastStars at 2 and three entries, indices 0 and 1 show and index 2 is hidden.
    for (std::size_t i = 0; i < stars.size(); ++i) mg::SetActive(stars[i], static_cast<int>(i) < lastStars);
    if (earned) earned->text = "+" + std::to_string(lastCoins) + " coins";
    Update();
}

void EndingPanel::Update() {
    // Every frame, since the menu's refresh may show the selected mouse only after this panel came up.
    mg::GameObject* mouse = Shown();
    // The old mouse is released before still_ is overwritten, because LetGo finds it only through
    // still_; otherwise its turntable would stay stopped.
    if (mouse != still_.get()) {
        LetGo();
        still_ = mouse;
    }
    if (!mouse) return;
    if (auto* spin = mouse->GetComponent<SpinLogic>()) spin->SetEnabled(false);
    mouse->localRotation = mg::Quat::Euler(0, mouseYaw, 0);
    if (mate) {
        mg::SetActive(mate, true);
        mate->SetPosition(mouse->position() + mateOffset);
        mate->localRotation = mg::Quat::Euler(0, mateYaw, 0);
    }
}

void EndingPanel::OnDisable() { LetGo(); }

void EndingPanel::LetGo() {
    // The mate goes, and the mouse's turntable turns again from facing the camera.
    mg::SetActive(mate, false);
    if (mg::GameObject* mouse = still_.get()) {
        if (auto* spin = mouse->GetComponent<SpinLogic>()) {
            spin->SetEnabled(true);
            spin->Face();
        }
    }
    still_ = nullptr;
}

}  // namespace game
