#include "app/window.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>

#include "app/autopilot.h"
#include "app/autoplay.h"
#include "app/boot.h"
#include "app/console.h"
#include "app/frame_pacer.h"
#include "app/render_scale.h"
#include "app/window_input.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "app/web_page.h"
#endif
#include "platform/ads/ad_screen.h"
#include "platform/engine.h"
#include "platform/gfx/draw2d.h"
#include "platform/gfx/font.h"
#include "platform/gfx/png.h"
#include "platform/gfx/scaled_view.h"
#include "platform/gfx/scene_renderer.h"
#include "platform/gfx/sdl_audio.h"
#include "platform/gfx/textures.h"
#include "platform/gfx/ui_draw.h"
#include "platform/gfx/ui_layout.h"
#include "platform/gfx/window.h"
#include "platform/render/camera.h"
#include "platform/store/progress_store.h"
#include "platform/ui/ui.h"

namespace app {

namespace {

using mg::gfx::WindowEvent;
using Kind = mg::gfx::WindowEvent::Kind;

constexpr std::size_t kOverlayLines = 300;

// The console over the game: the backquote key opens and closes it; it takes the same commands as scripts.
struct Overlay {
    bool open = false;
    std::string line;
    std::deque<std::string> lines;
    std::vector<std::string> history;
    // Runs from 0 to history.size(); the size itself stands for the fresh line below the newest
    // entry.
    std::size_t historyPos = 0;

    // Splits text at line breaks, since the overlay draws one entry per row: "a\nb" becomes two
    // entries, and an empty text becomes one empty row. The oldest rows go once there are more
    // than kOverlayLines.
    void Add(const std::string& text) {
        std::size_t start = 0;
        for (;;) {
            auto nl = text.find('\n', start);
            lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
        while (lines.size() > kOverlayLines) lines.pop_front();
    }
};

// Drops the last UTF-8 character of a line being typed.
void PopChar(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so removal goes on until its
        // first byte is gone. For "é" (C3 A9), A9 is such a byte and C3 ends the loop; an ASCII
        // letter ends it at once.
        if ((c & 0xC0) != 0x80) break;
    }
}

class Front {
public:
    explicit Front(const Options& opt)
        : opt_(opt), console_(engine_), input_(engine_, layout_), renderScale_(opt.renderScale) {}
    int Run(const std::string& exePath);

private:
    bool Start(const std::string& exePath, int& code);
    int RunScript();
    void RunLive();
    // One turn of the live loop: events, the game's fixed ticks for the time gone by, a drawn frame.
    void LiveFrame();

public:
    // The page's hooks (the browser build's tests drive the window through them): a console line run between
    // frames, and the autopilot playing the current level in the window until it is cleared or failed.
    Console::Result RunConsoleLine(const std::string& line) { return console_.Execute(line); }
    bool StartAutopilot(const std::string& skill);
    // Where a finger would tap a shown UI element whose path ends with `suffix` ("Main/Play"): the centre of the
    // topmost one, as fractions of the window; false when none shows.
    bool TapPoint(const std::string& suffix, float& x, float& y) const;

private:
    void Step(float dt);
    void Update(float dt);
    void Draw();
    void Poll();
    void OnKey(const WindowEvent& e, bool down);
    void OnOverlayKey(const WindowEvent& e);
    void DrawFocus();
    std::string Device(const std::vector<std::string>& args);
    void ReserveBannerStrip(int w, int h);
    void Render();
    void DrawOverlay();
    std::string Screenshot(const std::string& file, bool redraw);
    void ScheduledScreenshot();

    const Options opt_;  // a copy: in the browser the front end outlives main's stack
    mg::Engine engine_;
    Console console_;
    mg::gfx::Window window_;
    mg::gfx::Draw2D draw_;
    mg::gfx::Font uiFont_, monoFont_;
    std::unique_ptr<mg::gfx::TextureCache> textures_;
    mg::gfx::SceneRenderer scene_;
    mg::gfx::UiLayout layout_;
    WindowInput input_;
    // The engine's scene generation when layout_ was made. If the two differ, the object pointers
    // in layout_ may belong to scenes that are gone.
    std::uint64_t layoutGeneration_ = 0;
    Overlay overlay_;

    bool scripted_ = false;
    bool closed_ = false;
    bool executing_ = false;  // a command typed in the overlay is running frames
    bool shotTaken_ = false;
    std::map<long long, std::pair<float, float>> touchAt_;  // where `device touch` last put each finger
    FramePacer pacer_;
    RenderScale renderScale_;
    mg::gfx::ScaledView scaledView_;
    std::unique_ptr<Autopilot> pilot_;
    double pilotStart_ = 0;
    double lastFrame_ = 0, elapsed_ = 0;
    std::uint64_t framesDrawn_ = 0;
    double drawStart_ = 0;
};

// Returns the exit status: 2 when starting fails, otherwise that of the script, or 0 for a live
// run. The store is saved after a failed script too.
int Front::Run(const std::string& exePath) {
    int code = 0;
    if (!Start(exePath, code)) return code;
    // Start sets the code to 2 in advance and leaves it so on success.
    code = 0;
    scripted_ = !opt_.script.empty();
    drawStart_ = mg::gfx::Window::Now();
    if (scripted_) code = RunScript();
    else RunLive();
    // A run that ended before --after seconds had passed still gets its picture, unless the window
    // was closed.
    if (!shotTaken_ && !opt_.screenshot.empty() && !closed_) {
        if (auto e = Screenshot(opt_.screenshot, true); !e.empty()) {
            std::cerr << "mousegame: " << e << '\n';
            // A failed script's own status matters more than the failed picture.
            if (code == 0) code = 2;
        }
    }
    double seconds = mg::gfx::Window::Now() - drawStart_;
    engine_.store().Save();
    if (opt_.fps) {
        double fps = seconds > 0 ? static_cast<double>(framesDrawn_) / seconds : 0;
        std::cout << "frames " << framesDrawn_ << " in " << seconds << " s: " << fps << " fps (" << window_.width()
                  << "x" << window_.height() << ", " << window_.driver() << ")\n";
    }
    return code;
}

bool Front::Start(const std::string& exePath, int& code) {
    code = 2;
    engine_.journal.onAdd = [](const mg::JournalEntry& e) {
        if (e.kind.rfind("log.", 0) == 0 && e.kind != "log.info") std::cerr << e.kind << ' ' << e.detail << '\n';
    };
    mg::gfx::WindowSettings ws;
    ws.title = "Mouse";
    ws.width = opt_.width;
    ws.height = opt_.height;
    ws.fullscreen = opt_.fullscreen;
    // A script runs its frames as fast as they draw; a player's frames follow the display.
    ws.vsync = opt_.script.empty();
    std::string error;
    switch (window_.Open(ws, error)) {
    case mg::gfx::OpenStatus::Ok:
        break;
    case mg::gfx::OpenStatus::NoDisplay:
        std::cerr << "mousegame: " << error << "; to run without a window use --headless\n";
        return false;
    case mg::gfx::OpenStatus::NoGraphics:
        std::cerr << "mousegame: " << error << "; to run without a window use --headless\n";
        return false;
    }
    if (!draw_.Init(error) || !scene_.Init(error)) {
        std::cerr << "mousegame: the graphics driver cannot draw the game: " << error
                  << "; to run without a window use --headless\n";
        return false;
    }
    if (!uiFont_.Load(mg::gfx::FindFontFile(mg::gfx::FontStyle::Bold), error))
        std::cerr << "mousegame: " << error << "; texts will not show\n";
    if (!monoFont_.Load(mg::gfx::FindFontFile(mg::gfx::FontStyle::Mono), error))
        std::cerr << "mousegame: " << error << "\n";
    window_.SetTextInput(false);

    // Sound first, so the first scene's music starts through it.
    auto audio = std::make_unique<mg::gfx::SdlAudio>(engine_.journal);
    auto* sound = audio.get();
    if (!audio->Open(error)) std::cerr << "mousegame: no sound (" << error << ")\n";
    engine_.SetAudio(std::move(audio));

    mg::Camera::screenWidth = static_cast<float>(window_.width());
    mg::Camera::screenHeight = static_cast<float>(window_.height());
    if (!Boot(opt_, exePath, engine_, error)) {
        std::cerr << "mousegame: " << error << '\n';
        return false;
    }
    // A touch screen's player starts without key names on the screen (a browser on a phone among them).
    if (window_.FingerFirst()) engine_.input.Use(mg::Input::Hands::Touch);
    sound->RenderClips(engine_.assets);
    textures_ = std::make_unique<mg::gfx::TextureCache>(engine_.assets.root());

    console_.frameTime = opt_.dt;
    console_.print = [this](const std::string& s) {
        std::cout << s << '\n' << std::flush;
        overlay_.Add(s);
    };
    console_.runFrame = [this](float dt) {
        if (!closed_) Step(dt);
    };
    console_.screenshot = [this](const std::string& file) { return Screenshot(file, true); };
    console_.device = [this](const std::vector<std::string>& args) { return Device(args); };
    Render();  // the first layout, so the first events find the UI
    return true;
}

int Front::RunScript() {
    console_.stopped = [this] { return closed_; };  // a closed window ends the run
    return console_.RunScriptFile(opt_.script);
}

void Front::RunLive() {
    lastFrame_ = mg::gfx::Window::Now();
    elapsed_ = 0;
#ifdef __EMSCRIPTEN__
    // The browser runs each frame from its animation frame; main's stack is gone by then (the front end is not).
    web::OnPageShown([this](bool shown) {
        if (!shown) {
            input_.ReleaseAll();
            input_.Pause();
        }
        lastFrame_ = mg::gfx::Window::Now();  // no catching up on the time the page was hidden
    });
    emscripten_set_main_loop_arg([](void* self) { static_cast<Front*>(self)->LiveFrame(); }, this, 0, 1);
#else
    while (!closed_ && !engine_.device.quitRequested() && !shotTaken_) LiveFrame();
#endif
}

bool Front::StartAutopilot(const std::string& skill) {
    const Skill* s = FindSkill(skill);
    if (!s) return false;
    pilot_ = std::make_unique<Autopilot>(engine_, *s, [this](const std::string& line) {
        return console_.Execute(line).status == Console::Status::Ok;
    });
    pilotStart_ = engine_.time.unscaledTime;
    return true;
}

bool Front::TapPoint(const std::string& suffix, float& x, float& y) const {
    const float w = static_cast<float>(window_.width()), h = static_cast<float>(window_.height());
    for (auto it = layout_.nodes.rbegin(); it != layout_.nodes.rend(); ++it) {
        std::string path;
        for (const mg::GameObject* o = it->object; o; o = o->parent()) path = "/" + o->name + path;
        if (path.size() < suffix.size() + 1 || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0 ||
            path[path.size() - suffix.size() - 1] != '/' || w <= 0 || h <= 0)
            continue;
        x = it->rect.cx() / w;
        y = it->rect.cy() / h;
        return true;
    }
    return false;
}

void Front::LiveFrame() {
    Poll();
    if (closed_) return;
    for (int ticks = pacer_.Ticks(elapsed_); ticks > 0; --ticks) Update(static_cast<float>(FramePacer::kTick));
    Draw();
#ifdef __EMSCRIPTEN__
    web::SyncStoreIfChanged(engine_);
    // What the page's tests and benchmarks read: frames drawn, and the 3D view's economies of the moment.
    EM_ASM({ Module.mgFrames = $0; Module.mgRenderScale = $1; Module.mgPlainSampling = $2; }, static_cast<double>(framesDrawn_),
           renderScale_.scale(), renderScale_.plainSampling() ? 1 : 0);
#endif
    // The loop ends at the menu's Exit, and with --screenshot without a script once the picture is taken.
    const double now = mg::gfx::Window::Now();
    elapsed_ = now - lastFrame_;
    lastFrame_ = now;
    renderScale_.Frame(elapsed_);
}

void Front::Step(float dt) {
    Poll();
    if (closed_) return;
    Update(dt);
    Draw();
}

void Front::Update(float dt) {
    input_.BeforeFrame();
    mg::Camera::screenWidth = static_cast<float>(window_.width());
    mg::Camera::screenHeight = static_cast<float>(window_.height());
    engine_.Frame(dt);
    if (pilot_) {
        const double now = engine_.time.unscaledTime;
        const Outcome o = ReadOutcome(engine_, now - pilotStart_);
        if (o.decided || !pilot_->Step(now)) {
            const std::string line = FormatOutcome(engine_.activeSceneName(), "autopilot", o);
            std::cout << line << '\n' << std::flush;
#ifdef __EMSCRIPTEN__
            EM_ASM({ Module.mgOutcome = UTF8ToString($0); }, line.c_str());
#endif
            pilot_.reset();
        }
    }
    // A long play session keeps the journal short; a script may still count what it did.
    if (!scripted_ && !overlay_.open && engine_.journal.entries().size() > 4096) engine_.journal.Clear();
}

void Front::Draw() {
    Render();
    ScheduledScreenshot();
    window_.Swap();
    ++framesDrawn_;
}

void Front::Poll() {
    // A console `load` between frames replaced the scenes the last layout points into: lay out afresh first.
    if (engine_.sceneGeneration() != layoutGeneration_) {
        layout_ = mg::gfx::LayoutUi(engine_, window_.width(), window_.height());
        input_.Refresh();
        layoutGeneration_ = engine_.sceneGeneration();
    }
    WindowEvent e;
    while (window_.Poll(e)) {
        switch (e.kind) {
        case Kind::Quit:
            closed_ = true;
            break;
        case Kind::Resized:
            break;  // the layout follows the drawable size every frame
        case Kind::FocusLost:
            input_.ReleaseAll();
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            if (executing_) break;
            if (e.kind == Kind::KeyDown && e.key == "`" && !e.repeat) {
                overlay_.open = !overlay_.open;
                window_.SetTextInput(overlay_.open);
                if (overlay_.open) input_.ReleaseAll();  // the console takes the keys: nothing stays held behind it
                break;
            }
            if (overlay_.open) {
                if (e.kind == Kind::KeyDown) OnOverlayKey(e);
                break;
            }
            OnKey(e, e.kind == Kind::KeyDown);
            break;
        case Kind::Text:
            if (overlay_.open && !executing_)
                for (char c : e.text)
                    if (c != '`') overlay_.line += c;
            break;
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp:
            input_.Touch(e);
            break;
        case Kind::PointerMove:
            input_.PointerMove(e);
            break;
        case Kind::PointerDown:
        case Kind::PointerUp:
            input_.PointerButton(e, e.kind == Kind::PointerDown);
            break;
        case Kind::PadAxis:
            input_.PadAxis(e);
            break;
        case Kind::PadButtonDown:
        case Kind::PadButtonUp:
            if (overlay_.open && !executing_) break;  // the console has the keys, not a pad in the hand
            input_.PadButton(e, e.kind == Kind::PadButtonDown);
            break;
        }
    }
}

void Front::OnKey(const WindowEvent& e, bool down) {
    if (down && e.key == "f11" && !e.repeat) {
        window_.ToggleFullscreen();
        return;
    }
    input_.Key(e, down);
}

// Also gets repeated key-downs, so holding backspace keeps deleting. Escape closes the overlay but
// keeps the unfinished line.
void Front::OnOverlayKey(const WindowEvent& e) {
    const std::string& k = e.key;
    Overlay& o = overlay_;
    if (k == "escape") {
        o.open = false;
        window_.SetTextInput(false);
    } else if (k == "backspace") {
        PopChar(o.line);
    } else if (k == "up" && !o.history.empty()) {
        // With history a, b the position starts at 2: up shows b, up again a, and a further up
        // stays there. Down then shows b, and once more returns to 2 with an empty line.
        if (o.historyPos > 0) --o.historyPos;
        o.line = o.history[o.historyPos];
    } else if (k == "down" && !o.history.empty()) {
        if (o.historyPos + 1 < o.history.size()) o.line = o.history[++o.historyPos];
        else o.historyPos = o.history.size(), o.line.clear();
    } else if (k == "return" || k == "keypad enter") {
        std::string line = o.line;
        // Cleared before the command runs, since its frames draw the overlay and would still show
        // the old text as being typed.
        o.line.clear();
        o.Add("> " + line);
        if (!line.empty()) {
            o.history.push_back(line);
            o.historyPos = o.history.size();
        }
        executing_ = true;
        Console::Result r = console_.Execute(line);
        executing_ = false;
        if (r.status == Console::Status::ExpectFailed) o.Add("FAIL " + r.message);
        else if (r.status == Console::Status::Error) o.Add(r.message);
    }
}

void Front::DrawFocus() {
    const auto* n = input_.ShownFocus();
    if (!n) return;
    const float t = std::max(3.0f, std::min(draw_.width(), draw_.height()) * 0.005f);
    const mg::gfx::Rect& r = n->rect;
    const mg::Color c{1, 0.86f, 0.2f, 1};
    draw_.Quad(r.x0 - t, r.y0 - t, r.x1 + t, r.y0, c);
    draw_.Quad(r.x0 - t, r.y1, r.x1 + t, r.y1 + t, c);
    draw_.Quad(r.x0 - t, r.y0, r.x0, r.y1, c);
    draw_.Quad(r.x1, r.y0, r.x1 + t, r.y1, c);
}

std::string Front::Device(const std::vector<std::string>& a) {
    std::string error;
    auto number = [](const std::string& s, float& out) {
        char* end = nullptr;
        out = std::strtof(s.c_str(), &end);
        return end && *end == 0 && !s.empty() && std::isfinite(out);
    };
    if (a[0] == "touch") {
        const Kind kind = a.size() > 1 && a[1] == "down" ? Kind::TouchDown
                          : a.size() > 1 && a[1] == "move" ? Kind::TouchMove
                                                           : Kind::TouchUp;
        const bool withPlace = kind != Kind::TouchUp;
        float finger = 0, x = 0, y = 0;
        if (a.size() < 3 || (a[1] != "down" && a[1] != "move" && a[1] != "up") || a.size() != (withPlace ? 5u : 3u) ||
            !number(a[2], finger) || (withPlace && (!number(a[3], x) || !number(a[4], y))))
            return "usage: device touch down|move FINGER X Y | device touch up FINGER (X, Y from 0 to 1)";
        // A finger lifts where it last was.
        const auto id = static_cast<long long>(finger);
        if (withPlace) touchAt_[id] = {x, y};
        else if (auto it = touchAt_.find(id); it != touchAt_.end()) x = it->second.first, y = it->second.second;
        if (!withPlace) touchAt_.erase(id);
        if (!window_.InjectTouch(kind, static_cast<long long>(finger), x, y, error)) return error;
        Poll();
        return {};
    }
    if (a[0] == "pad") {
        bool ok = false;
        float v = 0;
        if (a.size() == 2 && a[1] == "attach") ok = window_.AttachVirtualPad(error);
        else if (a.size() == 4 && a[1] == "axis" && number(a[3], v)) ok = window_.SetVirtualPadAxis(a[2], v, error);
        else if (a.size() == 4 && a[1] == "button" && (a[3] == "down" || a[3] == "up"))
            ok = window_.SetVirtualPadButton(a[2], a[3] == "down", error);
        else
            return "usage: device pad attach | device pad axis NAME VALUE | device pad button NAME down|up";
        if (!ok) return error;
        // The device's events come out of the window's queue at the next poll, as a real pad's would.
        Poll();
        return {};
    }
    return "device touch ... or device pad ...";
}

// An ad banner on screen keeps a strip of its own along its edge: the game's canvases lay out around it.
void Front::ReserveBannerStrip(int w, int h) {
    mg::Canvas::reserved = {};
    const mg::GameObject* banner = mg::ads::AdScreen::Of(engine_).visibleBanner();
    mg::gfx::Rect r;
    if (!banner || !mg::gfx::RectOf(banner, w, h, r)) return;
    if (r.y1 >= h - 1.0f) mg::Canvas::reserved.bottom = std::max(0.0f, h - r.y0);
    else if (r.y0 <= 1.0f) mg::Canvas::reserved.top = std::max(0.0f, r.y1);
}

void Front::Render() {
    int w = window_.width(), h = window_.height();
    if (w <= 0 || h <= 0) return;
    ReserveBannerStrip(w, h);
    layout_ = mg::gfx::LayoutUi(engine_, w, h);
    layoutGeneration_ = engine_.sceneGeneration();
    input_.Refresh();
    int sw = w, sh = h;
    const bool scaled = scaledView_.Begin(w, h, renderScale_.scale(), sw, sh);
    scene_.SetPlainSampling(renderScale_.plainSampling());
    scene_.SetCpuSkinning(renderScale_.plainSampling());
    scene_.Draw(engine_, sw, sh, *textures_);
    draw_.Begin(w, h);
    if (scaled) scaledView_.Draw(draw_, w, h);
    mg::gfx::DrawUi(draw_, uiFont_, *textures_, layout_, input_.pointer());
    DrawFocus();
    DrawOverlay();
    draw_.End();
}

void Front::DrawOverlay() {
    if (!overlay_.open) return;
    int w = draw_.width(), h = draw_.height();
    float s = mg::gfx::CanvasScale({1280, 720, 0}, w, h);
    // Text shrinks with the window but not below 12 pixels: a scale of 1.5 gives 24, a scale of
    // 0.5 would give 8 and is raised to 12.
    int px = std::max(12, static_cast<int>(std::lround(16 * s)));
    mg::gfx::Font& f = monoFont_.loaded() ? monoFont_ : uiFont_;
    float lh = f.LineHeight(px), pad = 10 * s;
    // The panel covers the upper 45 percent, 324 of 720 pixels.
    float bottom = std::round(h * 0.45f);
    draw_.Quad(0, 0, static_cast<float>(w), bottom, {0.02f, 0.03f, 0.05f, 0.86f});
    draw_.Quad(0, bottom - lh - pad * 1.5f, static_cast<float>(w), bottom, {0.1f, 0.12f, 0.16f, 0.95f});
    // Text is placed by its baseline, so the part of the line height below it, lh minus the
    // ascender, is kept free above the padding.
    float base = bottom - pad - (lh - f.Ascender(px));
    f.DrawLine(draw_, "> " + overlay_.line + "_", px, pad, base, {1, 0.9f, 0.55f, 1});
    float y = bottom - lh - pad * 2 - (lh - f.Ascender(px));
    // Starts with the newest row just above the input line and climbs until the panel's top is
    // reached, so older rows drop out of view.
    for (auto it = overlay_.lines.rbegin(); it != overlay_.lines.rend() && y > lh * 0.5f; ++it, y -= lh) {
        mg::Color c = it->rfind("FAIL", 0) == 0 ? mg::Color{1, 0.45f, 0.4f, 1}
                      : it->rfind("> ", 0) == 0  ? mg::Color{0.6f, 0.75f, 1, 1}
                                                 : mg::Color{0.9f, 0.92f, 0.95f, 1};
        f.DrawLine(draw_, *it, px, pad, y, c);
    }
}

// Returns an error text, empty on success. Callers outside Step pass redraw as true, because the
// last frame has already been swapped; within Step the fresh picture is read as it is.
std::string Front::Screenshot(const std::string& file, bool redraw) {
    if (redraw) Render();
    mg::gfx::Pixels img;
    if (!window_.ReadPixels(img.rgba, img.width, img.height)) return "the window shows nothing to read";
    std::string error;
    if (!mg::gfx::WritePng(file, img, error)) return error;
    return {};
}

void Front::ScheduledScreenshot() {
    // The small tolerance is for frame times whose sum falls a hair short of the wanted second.
    if (shotTaken_ || opt_.screenshot.empty() || engine_.time.unscaledTime + 1e-9 < opt_.after) return;
    // Set before the attempt, so a file that cannot be written is not tried again every frame.
    shotTaken_ = true;
    if (auto e = Screenshot(opt_.screenshot, false); !e.empty()) std::cerr << "mousegame: " << e << '\n';
    else std::cout << "screenshot " << opt_.screenshot << '\n' << std::flush;
}

}  // namespace

#ifdef __EMSCRIPTEN__
namespace {
Front* g_page = nullptr;  // the page's one front end
}  // namespace

extern "C" {
// The page's hooks, for its tests: a console line (0 when it ran and held, 1 for a failed expect, 2 for an error),
// and the autopilot started on the current level (0 when the skill is known).
EMSCRIPTEN_KEEPALIVE int mg_console(const char* line) {
    if (!g_page) return 2;
    const Console::Result r = g_page->RunConsoleLine(line);
    if (!r.message.empty()) std::cout << r.message << '\n' << std::flush;
    return r.status == Console::Status::Ok ? 0 : r.status == Console::Status::ExpectFailed ? 1 : 2;
}
EMSCRIPTEN_KEEPALIVE int mg_autoplay(const char* skill) { return g_page && g_page->StartAutopilot(skill) ? 0 : 2; }
// Where to tap a shown UI element (see Front::TapPoint): Module.mgPointX, mgPointY as fractions; 0 when found.
EMSCRIPTEN_KEEPALIVE int mg_tap_point(const char* suffix) {
    float x = 0, y = 0;
    if (!g_page || !g_page->TapPoint(suffix, x, y)) return 2;
    EM_ASM({ Module.mgPointX = $0; Module.mgPointY = $1; }, x, y);
    return 0;
}
}
#endif

int RunWindow(const Options& opt, const std::string& exePath) {
#ifdef __EMSCRIPTEN__
    // Lives as long as the page: the browser's frames call into it after main has returned.
    g_page = new Front(opt);
    return g_page->Run(exePath);
#else
    Front front(opt);
    return front.Run(exePath);
#endif
}

}  // namespace app
