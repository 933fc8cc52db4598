/*
 * Polls the progress store for the balance and writes it to the text on the same object; without
 * one it does nothing.
 */
#include "menu/CoinsText.h"

#include <string>

#include "core/progress_keys.h"
#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/ui/ui.h"

namespace game {

void CoinsText::Describe(mg::TypeBuilder<CoinsText>&) {}

void CoinsText::Update() {
    if (auto* text = gameObject()->GetComponent<mg::Text>())
        text->text = "Coins: " + std::to_string(mg::Prefs::GetInt(keys::Score));
}

}  // namespace game
