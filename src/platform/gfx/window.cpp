/*
 * Runs one SDL window and its OpenGL context, and turns SDL's event queue into WindowEvent
 * records. Open builds things in a fixed order: video, window, context, then the GL function
 * pointers, each needing the one before it; the destructor takes them down in reverse. Poll hands
 * out one record per call and opens and closes gamepads on the way. Injected touches and the
 * virtual pad enter through SDL itself, so they come back through the same branches of Poll as
 * real devices. Mouse positions arrive in window units and are scaled to drawable pixels, which
 * width() and height() ask SDL for on each call.
 */
#include "platform/gfx/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/gfx/gl.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace mg::gfx {

using namespace gl;

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Set once SDL's video is up, so the destructor shuts it down even when a later step of Open
    // failed.
    bool videoUp = false;
    bool fullscreen = false;
    // Opened gamepads by joystick instance id, the number SDL sends when one is removed.
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    // Null until AttachVirtualPad succeeds; the two setters refuse to work without it.
    SDL_Joystick* virtualPad = nullptr;
    int virtualIndex = -1;
};

namespace {

// Null gives an empty string. The cast to unsigned char matters because tolower is undefined for
// negative values, which bytes of a UTF-8 key name can be.
std::string Lower(const char* s) {
    std::string out = s ? s : "";
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void* GetProc(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace

Window::Window() : impl_(std::make_unique<Impl>()) {}

// Pads close before the subsystem that owns them quits, and the context goes before its window.
// Each step checks its own handle, so a half-finished Open is cleaned up too.
Window::~Window() {
    for (auto& [id, pad] : impl_->pads) SDL_GameControllerClose(pad);
    if (impl_->virtualPad) {
        SDL_JoystickClose(impl_->virtualPad);
        SDL_JoystickDetachVirtual(impl_->virtualIndex);
    }
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

OpenStatus Window::Open(const WindowSettings& s, std::string& error) {
    // Without a Wayland session SDL need not try Wayland (whose library complains on its own line).
#ifndef __EMSCRIPTEN__  // the browser has one driver, its canvas
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty WAYLAND_DISPLAY counts as unset. Default priority lets an SDL_VIDEODRIVER set in
    // the environment win over this list.
    if (!(wayland && *wayland)) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen", SDL_HINT_DEFAULT);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + ")";
        return OpenStatus::NoDisplay;
    }
    impl_->videoUp = true;
    // With no screen SDL falls back to drawing off screen; nobody would see that window, so say there is no
    // display (unless SDL_VIDEODRIVER asks for it on purpose).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER does not count as asking for the off-screen driver.
    if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) && !(asked && *asked)) {
        error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
        return OpenStatus::NoDisplay;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // a machine without gamepad support plays with keys and mouse
    // Touches arrive as touches: every finger is its own pointer, so the mouse events SDL makes up from them are
    // left out (and no touch is made up from the mouse).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

#ifdef __EMSCRIPTEN__
    // In the browser: WebGL2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // With high DPI allowed, the drawable can have more pixels than the window has units, hence
    // the scaling of mouse positions in Poll and PointerPosition.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A width or height below 64, zero and negatives included, is raised to 64.
    impl_->window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(s.width, 64), std::max(s.height, 64), flags);
    if (!impl_->window) {
        error = std::string("cannot open an OpenGL window (") + SDL_GetError() + ")";
        return OpenStatus::NoGraphics;
    }
    impl_->fullscreen = s.fullscreen;
    SDL_SetWindowMinimumSize(impl_->window, 160, 120);
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        error = std::string("the graphics driver offers no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return OpenStatus::NoGraphics;
    }
    std::string missing;
    // Comes after SDL_GL_CreateContext, which also makes the context current: GL functions are
    // looked up for a current context.
    if (!gl::Load(&GetProc, missing)) {
        error = "the graphics driver lacks " + missing;
        return OpenStatus::NoGraphics;
    }
    // The swap interval belongs to the current context, so this cannot move above its creation.
    SetVsync(s.vsync);
    return OpenStatus::Ok;
}

bool Window::open() const { return impl_->context != nullptr; }

void Window::SetVsync(bool on) {
    // Interval 0 swaps at once, 1 waits for the screen's refresh, and -1 waits too but lets a late
    // frame swap immediately. SDL returns non-zero where -1 is not supported, and then plain 1 is
    // used.
    if (!on) {
        SDL_GL_SetSwapInterval(0);
    } else if (SDL_GL_SetSwapInterval(-1) != 0) {  // adaptive where offered
        SDL_GL_SetSwapInterval(1);
    }
}

// Loops past events that have no record, so false means the queue is empty. `out` is cleared for
// every SDL event, skipped ones too, so its contents count only when the result is true.
bool Window::Poll(WindowEvent& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        out = WindowEvent{};
        using K = WindowEvent::Kind;
        switch (e.type) {
        case SDL_QUIT:
            out.kind = K::Quit;
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                out.kind = K::FocusLost;
                return true;
            }
            // SDL sends this one for size changes made by the program as well as by the user, so
            // switching to fullscreen is covered.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                out.kind = K::Resized;
                out.x = static_cast<float>(width());
                out.y = static_cast<float>(height());
                return true;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.kind = e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
            // The name comes from the key's symbol, not its place on the board, so it follows the
            // keyboard layout.
            out.key = Lower(SDL_GetKeyName(e.key.keysym.sym));
            out.repeat = e.key.repeat != 0;
            // A key without a name is dropped: break leaves only the switch, and the loop goes on
            // to the next event.
            if (out.key.empty()) break;
            return true;
        case SDL_TEXTINPUT:
            out.kind = K::Text;
            out.text = e.text.text;
            return true;
        case SDL_MOUSEMOTION: {
            // Drops mouse motion made up from a touch, which would otherwise report the same
            // finger twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            int ww, wh;
            SDL_GetWindowSize(impl_->window, &ww, &wh);
            // Drawable pixels per window unit: a 1280 wide window with a 2560 pixel drawable gives
            // 2, so a mouse at 100 lands on 200. A zero window size gives 1 instead of dividing by
            // zero.
            float sx = ww > 0 ? static_cast<float>(width()) / ww : 1, sy = wh > 0 ? static_cast<float>(height()) / wh : 1;
            out.kind = K::PointerMove;
            out.x = e.motion.x * sx;
            out.y = e.motion.y * sy;
            out.dx = e.motion.xrel * sx;
            out.dy = e.motion.yrel * sy;
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int ww, wh;
            SDL_GetWindowSize(impl_->window, &ww, &wh);
            float sx = ww > 0 ? static_cast<float>(width()) / ww : 1, sy = wh > 0 ? static_cast<float>(height()) / wh : 1;
            out.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp;
            out.x = e.button.x * sx;
            out.y = e.button.y * sy;
            out.button = e.button.button;
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            out.kind = e.type == SDL_FINGERDOWN ? K::TouchDown : e.type == SDL_FINGERUP ? K::TouchUp : K::TouchMove;
            out.finger = static_cast<long long>(e.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // pixel size directly: 0.5 across 1920 pixels is 960.
            out.x = e.tfinger.x * static_cast<float>(width());
            out.y = e.tfinger.y * static_cast<float>(height());
            out.dx = e.tfinger.dx * static_cast<float>(width());
            out.dy = e.tfinger.dy * static_cast<float>(height());
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, good only for opening; the pad is stored under its
            // instance id.
            if (SDL_IsGameController(e.cdevice.which)) {
                if (auto* pad = SDL_GameControllerOpen(e.cdevice.which))
                    impl_->pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here `which` is the instance id, so it can be looked up directly. Devices that were
            // never opened as pads are not found and are ignored.
            if (auto it = impl_->pads.find(e.cdevice.which); it != impl_->pads.end()) {
                SDL_GameControllerClose(it->second);
                impl_->pads.erase(it);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            out.kind = K::PadAxis;
            out.key = Lower(SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis)));
            // The raw range is -32768..32767, so full negative would come out just below -1
            // without the clamp.
            out.value = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            out.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? K::PadButtonDown : K::PadButtonUp;
            out.key = Lower(SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)));
            return true;
        default:
            break;
        }
    }
    return false;
}

void Window::Swap() { SDL_GL_SwapWindow(impl_->window); }

bool Window::FingerFirst() const {
#ifdef __EMSCRIPTEN__
    // A browser without matchMedia answers 0, meaning no finger.
    return EM_ASM_INT({ return typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches ? 1 : 0; }) != 0;
#else
    return SDL_GetNumTouchDevices() > 0;
#endif
}

bool Window::InjectTouch(WindowEvent::Kind kind, long long finger, float fx, float fy, std::string& error) {
    using K = WindowEvent::Kind;
    SDL_Event e{};
    // Any kind other than TouchDown and TouchUp is sent as a motion.
    e.type = kind == K::TouchDown ? SDL_FINGERDOWN : kind == K::TouchUp ? SDL_FINGERUP : SDL_FINGERMOTION;
    e.tfinger.timestamp = SDL_GetTicks();
    e.tfinger.touchId = 1;  // a pretend touch screen: the window has none of its own
    e.tfinger.fingerId = static_cast<SDL_FingerID>(finger);
    // Out-of-range fractions land on the edge: 1.2 becomes 1.
    e.tfinger.x = std::clamp(fx, 0.0f, 1.0f);
    e.tfinger.y = std::clamp(fy, 0.0f, 1.0f);
    e.tfinger.pressure = kind == K::TouchUp ? 0.0f : 1.0f;
    e.tfinger.windowID = SDL_GetWindowID(impl_->window);
    if (SDL_PushEvent(&e) < 0) {
        error = std::string("the touch did not reach the window (") + SDL_GetError() + ")";
        return false;
    }
    return true;
}

// Calling it again once the pad is attached succeeds without adding a second one. SDL announces
// the new pad as a device, and Poll has to take that event and open the controller before its axes
// and buttons come through as pad records.
bool Window::AttachVirtualPad(std::string& error) {
    if (impl_->virtualPad) return true;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // One axis and one button for each controller enum value, because the setters pass those
    // values as joystick indices.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    impl_->virtualIndex = index;
    if (index < 0 || !(impl_->virtualPad = SDL_JoystickOpen(index))) {
        error = std::string("no virtual gamepad (") + SDL_GetError() + ")";
        return false;
    }
    return true;
}

bool Window::SetVirtualPadAxis(const std::string& axis, float value, std::string& error) {
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(axis.c_str());
    if (!impl_->virtualPad || a == SDL_CONTROLLER_AXIS_INVALID) {
        error = impl_->virtualPad ? "no pad axis \"" + axis + "\"" : "no virtual pad attached";
        return false;
    }
    // Scaling by 32767 keeps both ends inside Sint16: 1 gives 32767, -1 gives -32767 and 0.5 gives
    // 16384. SDL applies the value at its next joystick update, which polling for events triggers.
    const auto raw = static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767));
    if (SDL_JoystickSetVirtualAxis(impl_->virtualPad, a, raw) < 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

bool Window::SetVirtualPadButton(const std::string& button, bool down, std::string& error) {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(button.c_str());
    if (!impl_->virtualPad || b == SDL_CONTROLLER_BUTTON_INVALID) {
        error = impl_->virtualPad ? "no pad button \"" + button + "\"" : "no virtual pad attached";
        return false;
    }
    if (SDL_JoystickSetVirtualButton(impl_->virtualPad, b, down ? SDL_PRESSED : SDL_RELEASED) < 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

void Window::ToggleFullscreen() {
    impl_->fullscreen = !impl_->fullscreen;
    // Desktop fullscreen keeps the screen's current mode and stretches the window over it; 0
    // returns to a normal window.
    SDL_SetWindowFullscreen(impl_->window, impl_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::fullscreen() const { return impl_->fullscreen; }

void Window::SetTextInput(bool on) {
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

// Gives 0 when there is no window, as height() does.
int Window::width() const {
    int w = 0, h = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

// Uses the same scaling as the mouse events in Poll, so both agree on positions; a zero window
// size gives 0.
void Window::PointerPosition(float& x, float& y) const {
    int mx = 0, my = 0, ww = 1, wh = 1;
    SDL_GetMouseState(&mx, &my);
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    x = ww > 0 ? mx * static_cast<float>(width()) / ww : 0;
    y = wh > 0 ? my * static_cast<float>(height()) / wh : 0;
}

// Call it before Swap, since the back buffer's contents are undefined afterwards. Without a
// context or with an empty drawable it returns false and leaves `rgba` as it was.
bool Window::ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) const {
    if (!open()) return false;
    w = width();
    h = height();
    if (w <= 0 || h <= 0) return false;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(w) * h * 4);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    std::size_t row = static_cast<std::size_t>(w) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: at height 720, output row 0
    // comes from raw row 719.
    for (int y = 0; y < h; ++y) std::memcpy(&rgba[y * row], &raw[(h - 1 - y) * row], row);
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window is opaque
    return true;
}

// Empty without a context; a string the driver does not give shows as "?".
std::string Window::driver() const {
    if (!open()) return {};
    auto str = [](GLenum e) {
        auto p = reinterpret_cast<const char*>(glGetString(e));
        return std::string(p ? p : "?");
    };
    return str(GL_RENDERER) + " / " + str(GL_VERSION);
}

double Window::Now() {
    // Set on the first call, which therefore returns about 0; later calls count from there.
    static const Uint64 start = SDL_GetPerformanceCounter();
    return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace mg::gfx
