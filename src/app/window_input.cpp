#include "app/window_input.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/controls/controls.h"
#include "platform/engine.h"
#include "platform/ui/ui.h"

namespace app {

namespace {

using mg::gfx::WindowEvent;
using Kind = mg::gfx::WindowEvent::Kind;

constexpr float kMouseXPerPixel = 0.1f;  // the "Mouse X" axis per pixel of horizontal motion
constexpr float kStickDeadZone = 0.2f;
constexpr float kStickFlick = 0.6f;      // off the play screen, a stick out this far moves the focus once

}  // namespace

void WindowInput::PointerMove(const WindowEvent& e) {
    mouseDx_ += e.dx;
    pointer_.Move(engine_, layout_, e.x, e.y);
}

void WindowInput::PointerButton(const WindowEvent& e, bool down) {
    if (e.button != 1) return;
    if (down) {
        engine_.input.PointerDown();
        pointer_.Down(engine_, layout_, e.x, e.y);
    } else {
        engine_.input.PointerUp();
        pointer_.Up(engine_, layout_, e.x, e.y);
    }
}

void WindowInput::PadAxis(const WindowEvent& e) {
    const float v = std::fabs(e.value) < kStickDeadZone ? 0 : e.value;
    if (e.key == "leftx") padX_ = v;
    else if (e.key == "lefty") padY_ = -v;  // the stick's y grows downwards
    if (e.key == "leftx" || e.key == "lefty") PadStick(padX_, padY_);
}

void WindowInput::Pause() {
    PressKey("escape");
    ReleaseKey("escape");
}

void WindowInput::Refresh() {
    pointer_.Refresh(engine_, layout_);
    for (auto& [id, finger] : fingers_) finger.Refresh(engine_, layout_);
}

const mg::gfx::UiNode* WindowInput::ShownFocus() const {
    if (!padInUse_ || Playing()) return nullptr;
    return FocusNode();
}

void WindowInput::Key(const WindowEvent& e, bool down) {
    const std::string& k = e.key;
    // The game sees every key by name; either shift also reads as "shift" (the player's boost), either control as
    // "ctrl", either alt as "alt", and return as "enter".
    std::vector<std::string> names{k};
    if (k == "left shift" || k == "right shift") names.push_back("shift");
    else if (k == "left ctrl" || k == "right ctrl") names.push_back("ctrl");
    else if (k == "left alt" || k == "right alt") names.push_back("alt");
    else if (k == "return" || k == "keypad enter") names.push_back("enter");
    for (auto& n : names) {
        engine_.input.SetKey(n, down);
        if (down) held_.insert(n);
        else held_.erase(n);
    }
    if (e.repeat) return;
    if (down) engine_.input.Use(mg::Input::Hands::Keyboard);
    for (auto& n : names) {
        if (down) PressKey(n);
        else ReleaseKey(n);
    }
}

mg::GameObject* WindowInput::ButtonForKey(const std::string& key) const {
    const auto& nodes = layout_.nodes;
    // The topmost shown button that names this key.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        auto* b = it->object->GetComponent<mg::Button>();
        if (b && b->key == key && b->Clickable()) return it->object;
    }
    if (key == "space") {  // the bite: the attack button, while it shows and answers
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            auto* at = it->object->GetComponent<mg::AttackButton>();
            auto* b = it->object->GetComponent<mg::Button>();
            if (at && at->activated && b && b->Clickable()) return it->object;
        }
    }
    if (key == "escape") {  // the pause button: one that calls Paused with 0
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            auto* b = it->object->GetComponent<mg::Button>();
            if (!b || !b->Clickable()) continue;
            for (auto& bind : b->onClick)
                if (bind.op == "Paused" && bind.arg == 0) return it->object;
        }
    }
    return nullptr;
}

void WindowInput::PressKey(const std::string& key) {
    if (keyButtons_.count(key)) return;
    mg::GameObject* o = ButtonForKey(key);
    if (!o) return;
    keyButtons_[key] = o;
    o->GetComponent<mg::Button>()->Press();
}

void WindowInput::ReleaseKey(const std::string& key, bool click) {
    auto it = keyButtons_.find(key);
    if (it == keyButtons_.end()) return;
    mg::GameObject* o = it->second;
    keyButtons_.erase(it);
    // The press may have closed its panel or loaded a scene since: only a button still there is released.
    if (!o) return;
    auto* b = o->GetComponent<mg::Button>();
    if (!b) return;
    b->Release();
    if (click) b->Click();
}

void WindowInput::ReleaseAll() {
    for (auto& k : held_) engine_.input.SetKey(k, false);
    held_.clear();
    std::vector<std::string> keys;
    for (auto& [k, o] : keyButtons_) keys.push_back(k);
    for (auto& k : keys) ReleaseKey(k, false);
    padX_ = padY_ = 0;
}

bool WindowInput::Steering() const {
    if (pointer_.steering()) return true;
    for (const auto& [id, finger] : fingers_)
        if (finger.steering()) return true;
    return false;
}

void WindowInput::Touch(const WindowEvent& e) {
    padInUse_ = false;
    // The first finger down is also the primary pointer (what a drag of the showcase reads).
    if (e.kind == Kind::TouchDown) {
        engine_.input.Use(mg::Input::Hands::Touch);
        if (fingers_.empty()) engine_.input.PointerDown();
        fingers_[e.finger].Down(engine_, layout_, e.x, e.y);
        return;
    }
    auto it = fingers_.find(e.finger);
    if (it == fingers_.end()) return;
    if (e.kind == Kind::TouchMove) {
        it->second.Move(engine_, layout_, e.x, e.y);
        return;
    }
    it->second.Up(engine_, layout_, e.x, e.y);
    fingers_.erase(it);
    if (fingers_.empty()) engine_.input.PointerUp();
}

bool WindowInput::Playing() const {
    for (const auto& n : layout_.nodes)
        if (auto* at = n.object->GetComponent<mg::AttackButton>(); at && at->activated) return true;
    return false;
}

std::vector<const mg::gfx::UiNode*> WindowInput::FocusCandidates() const {
    std::vector<const mg::gfx::UiNode*> out;
    for (const auto& n : layout_.nodes) {
        auto* b = n.object->GetComponent<mg::Button>();
        if (!b || !b->Clickable() || n.object->GetComponent<mg::AttackButton>()) continue;
        // Only what a finger could reach: a button under a panel is not a place for the focus.
        const mg::gfx::Hit h = mg::gfx::HitTest(layout_, n.rect.cx(), n.rect.cy());
        if (h.handler && h.handler->object == n.object) out.push_back(&n);
    }
    return out;
}

const mg::gfx::UiNode* WindowInput::FocusNode() const {
    const mg::GameObject* f = focus_;
    if (!f) return nullptr;
    for (const auto* n : FocusCandidates())
        if (n->object == f) return n;
    return nullptr;
}

void WindowInput::MoveFocus(float dx, float dy) {
    const auto candidates = FocusCandidates();
    if (candidates.empty()) return;
    const mg::gfx::UiNode* from = FocusNode();
    if (!from) {
        // No focus yet: the first button in reading order.
        const auto* first = *std::min_element(candidates.begin(), candidates.end(), [](auto* a, auto* b) {
            return std::tie(a->rect.y0, a->rect.x0) < std::tie(b->rect.y0, b->rect.x0);
        });
        focus_ = first->object;
        return;
    }
    // The nearest button that way, a sideways step counting double.
    const mg::gfx::UiNode* best = nullptr;
    float bestScore = 0;
    for (const auto* n : candidates) {
        if (n == from) continue;
        const float x = n->rect.cx() - from->rect.cx(), y = n->rect.cy() - from->rect.cy();
        const float along = x * dx + y * dy, across = std::fabs(x * dy - y * dx);
        if (along <= 1) continue;
        const float score = along + 2 * across;
        if (!best || score < bestScore) best = n, bestScore = score;
    }
    if (best) focus_ = best->object;
}

void WindowInput::PadStick(float x, float y) {
    // Off the play screen a flick of the stick moves the focus once per flick.
    const bool out = std::max(std::fabs(x), std::fabs(y)) > kStickFlick;
    if (out && !stickFlicked_ && !Playing()) {
        padInUse_ = true;
        if (std::fabs(x) > std::fabs(y)) MoveFocus(x > 0 ? 1.0f : -1.0f, 0);
        else MoveFocus(0, y > 0 ? -1.0f : 1.0f);  // y up here, down on the screen
    }
    stickFlicked_ = out;
}

void WindowInput::PadButton(const WindowEvent& e, bool down) {
    padInUse_ = true;
    if (down) engine_.input.Use(mg::Input::Hands::Pad);
    const std::string& b = e.key;
    if (down && !Playing()) {
        if (b == "dpup") return MoveFocus(0, -1);
        if (b == "dpdown") return MoveFocus(0, 1);
        if (b == "dpleft") return MoveFocus(-1, 0);
        if (b == "dpright") return MoveFocus(1, 0);
    }
    if (b == "a" && !Playing() && down) {
        if (!FocusNode()) MoveFocus(0, 0);
        if (const auto* n = FocusNode(); n && !keyButtons_.count("pad a")) {
            keyButtons_["pad a"] = n->object;
            n->object->GetComponent<mg::Button>()->Press();
        }
        return;
    }
    if (b == "a" && keyButtons_.count("pad a")) return ReleaseKey("pad a");
    // South bites, west or the right shoulder boosts while held, start pauses, east goes back: as Space, Shift,
    // Escape on the keyboard.
    const std::string key = b == "a" ? "space" : (b == "x" || b == "rightshoulder") ? "shift"
                            : (b == "start" || b == "b") ? "escape" : "";
    if (key.empty()) return;
    if (key == "shift") engine_.input.SetKey(key, down);
    if (down) PressKey(key);
    else ReleaseKey(key);
}

void WindowInput::BeforeFrame() {
    // "Mouse X" follows the real pointer only while it moves, so a script's `pointerx` holds otherwise.
    const float px = mouseDx_ * kMouseXPerPixel;
    mouseDx_ = 0;
    if (px != 0 || lastPointerX_ != 0) engine_.input.SetPointerX(px);
    lastPointerX_ = px;

    if (Steering()) return;  // the on-screen stick has the axes while dragged
    auto held = [&](const char* a, const char* b) { return held_.count(a) || held_.count(b); };
    float h = (held("d", "right") ? 1.0f : 0.0f) - (held("a", "left") ? 1.0f : 0.0f);
    float v = (held("w", "up") ? 1.0f : 0.0f) - (held("s", "down") ? 1.0f : 0.0f);
    if (h == 0 && v == 0) h = padX_, v = padY_;
    // Only changes are written, so the console's `axis` holds while nobody touches the controls.
    if (h != lastH_) engine_.input.SetAxis("Horizontal", h);
    if (v != lastV_) engine_.input.SetAxis("Vertical", v);
    lastH_ = h;
    lastV_ = v;
}

}  // namespace app
