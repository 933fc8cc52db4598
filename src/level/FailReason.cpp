#include "level/FailReason.h"

#include "platform/engine.h"
#include "platform/ui/ui.h"

namespace game {

// Clears the fail line on waking and lets Note, callable from anywhere, fill it through the
// scene's FailReason.
void FailReason::Describe(mg::TypeBuilder<FailReason>& t) {
    t.field("text", &FailReason::text)
        .field("timeOut", &FailReason::timeOut)
        .field("bitten", &FailReason::bitten)
        .field("caught", &FailReason::caught);
}

void FailReason::Awake() {
    if (text) text->text.clear();
}

void FailReason::Note(Why why) {
    auto* self = mg::Engine::Current().FindObjectOfType<FailReason>();
    if (!self || self->noted_) return;
    // Latched even when no text is set, so the first reason holds until the component is created
    // anew.
    self->noted_ = true;
    if (self->text) self->text->text = why == Why::TimeOut ? self->timeOut : why == Why::Bitten ? self->bitten : self->caught;
}

}  // namespace game
