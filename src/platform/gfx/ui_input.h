// The pointer on the UI, as a player's finger or mouse works it: the topmost UI element under the pointer takes a
// press (a text or image inside a button passes it to the button; a panel's background swallows it), a button is
// pressed on down, released on up and clicked when released over it; a slider follows the drag; the on-screen
// joystick turns the drag into the "Horizontal" and "Vertical" axes.
#pragma once

#include "platform/gfx/ui_layout.h"

namespace mg {
class Engine;
class Button;
class Slider;
class Joystick;
}  // namespace mg

namespace mg::gfx {

struct Hit {
    const UiNode* node = nullptr;     // the topmost element under the point, or null
    const UiNode* handler = nullptr;  // it or its nearest ancestor with a button, slider or joystick
};

// What lies under a point (window pixels).
Hit HitTest(const UiLayout& layout, float x, float y);

class UiPointer {
public:
    void Down(Engine& e, const UiLayout& layout, float x, float y);
    void Move(Engine& e, const UiLayout& layout, float x, float y);
    void Up(Engine& e, const UiLayout& layout, float x, float y);
    // After the layout is rebuilt: lets go of anything that left the screen (a panel closed, a scene loaded).
    void Refresh(Engine& e, const UiLayout& layout);

    // The button under the pointer (for its hover look), the pressed one, and the dragged joystick's knob offset
    // (-1..1 each way, y up) while a drag lasts.
    const GameObject* hovered() const { return hovered_; }
    const GameObject* pressed() const { return pressed_; }
    const GameObject* dragging() const { return slider_ ? slider_.get() : stick_.get(); }
    bool steering() const { return stick_ != nullptr; }  // the joystick is being dragged

private:
    void DragSlider(const UiLayout& layout, float x);
    void DragStick(Engine& e, const UiLayout& layout, float x, float y);
    void ReleaseStick(Engine& e);

    Ref<const GameObject> hovered_;
    Ref<GameObject> pressed_;  // the button object held down
    Ref<GameObject> slider_;
    Ref<GameObject> stick_;
};

}  // namespace mg::gfx
