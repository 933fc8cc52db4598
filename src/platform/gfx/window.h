// The game window: an SDL window with an OpenGL 3.3 core context, its events turned into plain records (keys by
// name, pointer in window pixels, gamepad stick and buttons), fullscreen switching and reading back what it shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mg::gfx {

struct WindowEvent {
    enum class Kind {
        Quit,          // the window was closed
        Resized,       // new drawable size in x, y
        FocusLost,     // keys and buttons held now will not report their release
        KeyDown,       // key: lower-case name ("w", "space", "escape", "left shift", "`", "f11"); repeat set
        KeyUp,
        Text,          // typed text (UTF-8), while text input is on
        PointerMove,   // x, y: position in drawable pixels; dx, dy: motion
        PointerDown,   // button: 1 left, 2 middle, 3 right
        PointerUp,
        PadAxis,       // key: "leftx", "lefty", ...; value -1..1
        PadButtonDown, // key: "a", "b", "x", "y", "start", "back", ...
        PadButtonUp,
        TouchDown,     // finger: which finger; x, y: position in drawable pixels
        TouchMove,
        TouchUp,
    };
    Kind kind = Kind::Quit;
    std::string key;
    std::string text;
    float x = 0, y = 0, dx = 0, dy = 0, value = 0;
    int button = 0;
    long long finger = 0;
    bool repeat = false;
};

enum class OpenStatus { Ok, NoDisplay, NoGraphics };

struct WindowSettings {
    std::string title = "Window";
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and its GL context. NoDisplay when there is no screen to open it on, NoGraphics when the GL
    // driver is missing or too old; `error` says what went wrong in one line.
    OpenStatus Open(const WindowSettings& s, std::string& error);
    bool open() const;

    // Next pending event; false when none is left.
    bool Poll(WindowEvent& e);
    void Swap();
    void SetVsync(bool on);
    void ToggleFullscreen();
    bool fullscreen() const;
    void SetTextInput(bool on);

    // The drawable size in pixels.
    int width() const;
    int height() const;
    // The pointer's position in drawable pixels.
    void PointerPosition(float& x, float& y) const;
    // The screen's main pointer is a finger: in the browser, the page's primary pointer is coarse (a phone's or a
    // tablet's touch screen); elsewhere, SDL knows of a touch screen.
    bool FingerFirst() const;

    // Touches and a gamepad as a device would send them, for tests on a machine that has neither: the events go
    // into the window's own event queue and come back out of Poll like real ones. Touch positions are fractions
    // of the window (0..1 across and down). The pad is a virtual game controller; axis and button names are the
    // controller's ("leftx", "a", "start", "dpup"). False with `error` when SDL refuses.
    bool InjectTouch(WindowEvent::Kind kind, long long finger, float fx, float fy, std::string& error);
    bool AttachVirtualPad(std::string& error);
    bool SetVirtualPadAxis(const std::string& axis, float value, std::string& error);
    bool SetVirtualPadButton(const std::string& button, bool down, std::string& error);

    // What the back buffer holds, as rows of RGBA from the top.
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) const;
    // A description of the GL driver ("llvmpipe ... / 4.5 ...").
    std::string driver() const;

    // Seconds since an arbitrary start, for frame timing.
    static double Now();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace mg::gfx
