/*
 * Turns pointer positions into actions on the controls of a laid-out UI. Down hit-tests the point
 * and remembers the joystick, slider or button it lands on; Move keeps driving a remembered slider
 * or stick even after the pointer has left its rectangle, and Up lets go and may click. The
 * remembered objects outlive a layout, so Refresh has to run after each rebuild to drop those that
 * are gone.
 */
#include "platform/gfx/ui_input.h"

#include <algorithm>
#include <cmath>

#include "platform/controls/controls.h"
#include "platform/engine.h"
#include "platform/ui/ui.h"

namespace mg::gfx {

namespace {

bool Handles(const GameObject* o) {
    return o->GetComponent<Button>() || o->GetComponent<Slider>() || o->GetComponent<Joystick>();
}

// An element that neither holds a control nor has an enabled graphic marked as raycast target lets
// the pointer through to whatever lies beneath.
bool Blocks(const UiNode& n) {
    const GameObject* o = n.object;
    if (Handles(o) || o->GetComponent<AttackButton>()) return true;
    for (auto& c : o->components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled() && g->raycastTarget) return true;
    return false;
}

}  // namespace

Hit HitTest(const UiLayout& layout, float x, float y) {
    Hit h;
    // Later nodes lie on top, so the walk runs from the back and stops at the first blocker, even
    // one without a handler.
    for (std::size_t i = layout.nodes.size(); i-- > 0;) {
        const UiNode& n = layout.nodes[i];
        if (!n.rect.Contains(x, y) || !Blocks(n)) continue;
        h.node = &n;
        for (const GameObject* o = n.object; o; o = o->parent()) {
            if (!Handles(o)) continue;
            h.handler = layout.Find(o);
            break;
        }
        break;
    }
    return h;
}

void UiPointer::Down(Engine& e, const UiLayout& layout, float x, float y) {
    Hit h = HitTest(layout, x, y);
    if (!h.handler) return;
    GameObject* o = h.handler->object;
    // A control that is switched off takes no press; the test falls through to the next kind on
    // the same object.
    if (auto* j = o->GetComponent<Joystick>(); j && j->activated) {
        stick_ = o;
        DragStick(e, layout, x, y);
    } else if (auto* s = o->GetComponent<Slider>(); s && s->interactable && s->enabled()) {
        slider_ = o;
        DragSlider(layout, x);
    } else if (auto* b = o->GetComponent<Button>(); b && b->Clickable()) {
        pressed_ = o;
        b->Press();
    }
}

void UiPointer::Move(Engine& e, const UiLayout& layout, float x, float y) {
    Hit h = HitTest(layout, x, y);
    hovered_ = h.handler && h.handler->object->GetComponent<Button>() ? h.handler->object : nullptr;
    if (slider_) DragSlider(layout, x);
    if (stick_) DragStick(e, layout, x, y);
}

void UiPointer::Up(Engine& e, const UiLayout& layout, float x, float y) {
    slider_ = nullptr;
    if (stick_) ReleaseStick(e);
    if (!pressed_) return;
    GameObject* o = pressed_;
    // Cleared before the callbacks run, so no press is left over whatever they do.
    pressed_ = nullptr;
    auto* b = o->GetComponent<Button>();
    if (!b) return;
    Hit h = HitTest(layout, x, y);
    b->Release();
    // The release may have closed the panel or loaded a scene; click only if the button still stands there.
    if (h.handler && h.handler->object == o && !o->destroyed()) b->Click();
}

void UiPointer::Refresh(Engine& e, const UiLayout& layout) {
    if (hovered_ && !layout.Find(hovered_)) hovered_ = nullptr;
    if (slider_ && !layout.Find(slider_)) slider_ = nullptr;
    if (stick_ && !layout.Find(stick_)) {
        stick_ = nullptr;
        // Without the zeroes the last deflection would go on steering after the stick has
        // vanished.
        e.input.SetAxis("Horizontal", 0);
        e.input.SetAxis("Vertical", 0);
    }
    if (pressed_ && !layout.Find(pressed_)) pressed_ = nullptr;
}

void UiPointer::DragSlider(const UiLayout& layout, float x) {
    const UiNode* n = layout.Find(slider_);
    auto* s = n ? slider_->GetComponent<Slider>() : nullptr;
    if (!s || n->rect.w() <= 0) return;
    // With a track from 100 to 300 and a range of 0 to 10, x = 150 gives t = 0.25 and the value
    // 2.5; positions beyond the ends clamp.
    float t = std::clamp((x - n->rect.x0) / n->rect.w(), 0.0f, 1.0f);
    s->SetValue(s->minValue + (s->maxValue - s->minValue) * t);
}

void UiPointer::DragStick(Engine& e, const UiLayout& layout, float x, float y) {
    const UiNode* n = layout.Find(stick_);
    if (!n) return;
    // Full deflection is half the shorter side, at least one pixel so the division holds. In a 100
    // by 100 stick, 60 right of and 80 above the centre gives (1.2, 1.6), length 2, cut to (0.6,
    // 0.8).
    float r = std::max(std::min(n->rect.w(), n->rect.h()) / 2, 1.0f);
    float dx = (x - n->rect.cx()) / r, dy = (n->rect.cy() - y) / r;
    float len = std::sqrt(dx * dx + dy * dy);
    if (len > 1) dx /= len, dy /= len;
    e.input.SetAxis("Horizontal", dx);
    e.input.SetAxis("Vertical", dy);
}

void UiPointer::ReleaseStick(Engine& e) {
    stick_ = nullptr;
    e.input.SetAxis("Horizontal", 0);
    e.input.SetAxis("Vertical", 0);
}

}  // namespace mg::gfx

