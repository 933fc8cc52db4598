// What the player's hands do in the window: the keyboard, the mouse, each finger on a touch screen and a gamepad,
// turned into the engine's keys, axes and pointer and into presses of the UI's buttons. The window front end
// hands every input event here and keeps the rest (the loop, drawing, the console, full screen) to itself.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/ui_input.h"
#include "platform/gfx/ui_layout.h"
#include "platform/gfx/window.h"
#include "platform/ref.h"

namespace mg {
class Engine;
class GameObject;
}  // namespace mg

namespace app {

class WindowInput {
public:
    // Reads the UI through `layout`, which the front end lays out anew each frame.
    WindowInput(mg::Engine& engine, const mg::gfx::UiLayout& layout) : engine_(engine), layout_(layout) {}

    // A key by its name ("a", "left shift", "return", ...): the game sees it, and a shown button that names the
    // key is pressed on down and clicked on up.
    void Key(const mg::gfx::WindowEvent& e, bool down);
    // Touches: every finger is a pointer of its own, so the stick and the bite work together.
    void Touch(const mg::gfx::WindowEvent& e);
    // The mouse: its left button is the pointer; its horizontal motion also drives "Mouse X".
    void PointerMove(const mg::gfx::WindowEvent& e);
    void PointerButton(const mg::gfx::WindowEvent& e, bool down);
    // The gamepad: the stick, bite, boost and pause while playing; on menus and panels a focus moved between the
    // buttons (the d-pad or a flick of the stick) and pressed with the south button.
    void PadAxis(const mg::gfx::WindowEvent& e);
    void PadButton(const mg::gfx::WindowEvent& e, bool down);
    // Presses and releases the shown pause button, if there is one (the page was hidden mid-level).
    void Pause();
    // Lets go of every key and button held (the window lost the focus, or the console took the keys).
    void ReleaseAll();

    // Before each game frame: the axes from the held keys or the pad's stick, and "Mouse X" from the motion.
    void BeforeFrame();
    // After the layout is rebuilt: the pointers let go of what left the screen.
    void Refresh();

    const mg::gfx::UiPointer& pointer() const { return pointer_; }
    // The button the gamepad's focus is on while the focus shows (the pad was the latest thing used, off the
    // play screen); null otherwise.
    const mg::gfx::UiNode* ShownFocus() const;

private:
    void PressKey(const std::string& key);
    void ReleaseKey(const std::string& key, bool click = true);
    mg::GameObject* ButtonForKey(const std::string& key) const;
    bool Steering() const;
    bool Playing() const;
    std::vector<const mg::gfx::UiNode*> FocusCandidates() const;
    const mg::gfx::UiNode* FocusNode() const;
    void MoveFocus(float dx, float dy);
    void PadStick(float x, float y);

    mg::Engine& engine_;
    const mg::gfx::UiLayout& layout_;
    mg::gfx::UiPointer pointer_;
    std::set<std::string> held_;                                 // keys held down
    std::map<std::string, mg::Ref<mg::GameObject>> keyButtons_;  // the button each held key pressed
    std::map<long long, mg::gfx::UiPointer> fingers_;             // the fingers on the screen
    float padX_ = 0, padY_ = 0;
    mg::Ref<mg::GameObject> focus_;  // the button the gamepad's focus is on
    bool padInUse_ = false;          // the gamepad was the latest thing used: the focus shows
    bool stickFlicked_ = false;      // the stick is out past the flick threshold
    float lastH_ = 0, lastV_ = 0, lastPointerX_ = 0;
    float mouseDx_ = 0;
};

}  // namespace app
