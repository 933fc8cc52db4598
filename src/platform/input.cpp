/*
 * Keeps axes, keys and the pointer between frames; `blocked` masks what is read while changes are
 * still stored.
 */
#include "platform/input.h"

namespace mg {

float Input::Axis(std::string_view name) const {
    if (blocked) return 0.0f;
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::PointerDown() {
    if (!held_) downThisFrame_ = true;
    held_ = true;
}

void Input::PointerUp() {
    held_ = false;
}

void Input::SetKey(std::string_view key, bool down) {
    auto it = keys_.find(key);
    if (down) {
        // A repeated press leaves a held key's entry alone, so 1 does not go back to 2.
        if (it == keys_.end()) keys_.emplace(std::string(key), 2);
    } else if (it != keys_.end()) {
        keys_.erase(it);
    }
}

bool Input::Key(std::string_view key) const { return !blocked && keys_.find(key) != keys_.end(); }

void Input::EndFrame() {
    downThisFrame_ = false;
    for (auto& [k, v] : keys_) v = 1;
}

}  // namespace mg
