// Input as the game asks for it: named axes (the joystick's "Horizontal" and "Vertical"), the primary pointer and
// the horizontal pointer axis "Mouse X". Front ends (the console, the window) feed it; components read it.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace mg {

class Input {
public:
    // Held axis values, from the console's `axis` or the keyboard and gamepad.
    void SetAxis(std::string_view name, float value) { axes_[std::string(name)] = value; }
    float Axis(std::string_view name) const;

    // Primary pointer: the mouse's first button or the first touch.
    void PointerDown();
    void PointerUp();
    void SetPointerX(float dx) { mouseX_ = dx; }
    bool pointerHeld() const { return held_ && !blocked; }
    bool pointerDownThisFrame() const { return downThisFrame_ && !blocked; }
    float mouseX() const { return blocked ? 0.0f : mouseX_; }

    // Pressed keys for the window front end ("space", "escape", "e" ...), held between down and up.
    void SetKey(std::string_view key, bool down);
    bool Key(std::string_view key) const;

    // Called by the frame loop after each frame: the "this frame" edges end.
    void EndFrame();

    // While set (a full-screen ad is up), the game reads no input: axes 0, no pointer, no keys. What the front
    // ends feed meanwhile is kept for when it ends.
    bool blocked = false;

    // What the player's hands are on, for the words the screen shows: buttons show their keys as small hints and
    // hints name keys ("W A S D") only while the keyboard is in play. It starts from what the device offers
    // (a phone, or a screen whose main pointer is a finger, starts on touch; a desktop on the keyboard) and
    // follows what was last used: a key press brings the keys, a finger or a gamepad's button takes them away.
    enum class Hands { Keyboard, Touch, Pad };
    void Use(Hands hands) { hands_ = hands; }
    Hands hands() const { return hands_; }
    bool namesKeys() const { return hands_ == Hands::Keyboard; }

private:
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, int, std::less<>> keys_;  // 1 held, 2 pressed this frame
    float mouseX_ = 0;
    bool held_ = false, downThisFrame_ = false;
    Hands hands_ = Hands::Keyboard;
};

}  // namespace mg
