#include "platform/gfx/ui_draw.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/engine.h"
#include "platform/gfx/draw2d.h"
#include "platform/gfx/font.h"
#include "platform/gfx/pixel_int.h"
#include "platform/gfx/textures.h"
#include "platform/gfx/ui_input.h"
#include "platform/minimap/minimap.h"
#include "platform/ui/ui.h"

namespace mg::gfx {

namespace {

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

struct Ctx {
    Draw2D& d;
    Font& font;
    TextureCache& textures;
    const UiPointer& pointer;
};

// The tint a button gives the graphics of its own object.
Color ButtonTint(const Button& b, const GameObject* o, const UiPointer& p) {
    if (!b.interactable) return b.disabledColor;
    if (p.pressed() == o || b.pressed()) return b.pressedColor;
    if (p.hovered() == o) return b.highlightedColor;
    return b.normalColor;
}

// A plain image with rounded corners: its shadow first (unless the button it is on is held down, sunk into
// it), then the body, filled from the left over a dark track for a meter, and a soft light over its upper half
// when it is raised.
void DrawRoundedImage(Ctx& c, const Image& img, const Rect& r, Color col, float scale, bool sunk) {
    const float rad = std::min(img.corner * scale, std::min(r.w(), r.h()) / 2);
    const float drop = std::max(img.shadow, 0.0f) * scale;
    if (drop > 0 && !sunk)
        c.d.RoundedRect(r.x0, r.y0 + drop, r.x1, r.y1 + drop, rad, {0.02f, 0.02f, 0.04f, 0.45f * col.a});
    const bool horizontal = img.fillMethod == "horizontal";
    const float f = horizontal ? img.DrawnFill() : 1.0f;
    // A meter shows its empty part as a dark track inside a grey rim, so a low or empty one still reads as a
    // meter on a bright floor and on a dimmed panel alike (the rim is darker than a white caption and than a
    // bright floor, lighter than a dim panel).
    if (horizontal && f < 1) {
        const float rim = std::max(1.0f, std::round(r.h() * 0.08f));
        c.d.RoundedRect(r.x0, r.y0, r.x1, r.y1, rad, {0.55f, 0.6f, 0.7f, 0.9f * col.a});
        c.d.RoundedRect(r.x0 + rim, r.y0 + rim, r.x1 - rim, r.y1 - rim, std::max(0.0f, rad - rim),
                        {0.05f, 0.05f, 0.08f, 0.7f * col.a});
    }
    if (f <= 0) return;
    if (f < 1) c.d.Clip(r.x0, r.y0, r.w() * f, r.h());
    c.d.RoundedRect(r.x0, r.y0, r.x1, r.y1, rad, col);
    if (drop > 0) {
        const float inset = std::max(1.0f, r.h() * 0.06f);
        c.d.RoundedRect(r.x0 + inset, r.y0 + inset, r.x1 - inset, r.cy(), std::max(0.0f, rad - inset),
                        {1, 1, 1, 0.08f * col.a});
    }
    if (f < 1) c.d.Clip(0, 0, 0, 0);
}

void DrawImage(Ctx& c, const Image& img, const Rect& r, Color tint, float scale, bool sunk) {
    Color col = Mul(img.color, tint);
    col.a = img.drawAlpha() * tint.a;
    if (col.a <= 0.002f) return;
    unsigned tex = img.sprite ? c.textures.Get(img.sprite) : 0;
    if (!tex && img.corner > 0 && (img.fillMethod == "none" || img.fillMethod == "horizontal"))
        return DrawRoundedImage(c, img, r, col, scale, sunk);
    Rect box = r;
    if (tex && img.preserveAspect) {
        int tw, th;
        c.textures.Size(img.sprite, tw, th);
        if (tw > 0 && th > 0) {
            float s = std::min(r.w() / tw, r.h() / th);
            float w = tw * s, h = th * s;
            box = {r.cx() - w / 2, r.cy() - h / 2, r.cx() + w / 2, r.cy() + h / 2};
        }
    }
    float f = img.DrawnFill();
    const std::string& m = img.fillMethod;
    if (m == "horizontal") {
        if (f <= 0) return;
        float x1 = box.x0 + box.w() * f;
        c.d.TexturedQuad(box.x0, box.y0, x1, box.y1, 0, 0, f, 1, col, tex);
    } else if (m == "vertical") {
        if (f <= 0) return;
        float y0 = box.y1 - box.h() * f;
        c.d.TexturedQuad(box.x0, y0, box.x1, box.y1, 0, 1 - f, 1, 1, col, tex);
    } else if (m == "radial" && f < 1) {
        if (f <= 0) return;
        // Clockwise from the top, as a clock's hand sweeps.
        std::vector<Vec3> pts{{box.cx(), box.cy(), 0}};
        int steps = PixelInt(std::ceil(64 * f), 2, 64);
        float rx = box.w() / 2, ry = box.h() / 2;
        for (int i = 0; i <= steps; ++i) {
            float a = 6.2831853f * f * i / steps;
            // Out to the rectangle's edge along the angle, so a square image fills to its corners.
            float sx = std::sin(a), sy = -std::cos(a);
            float k = 1 / std::max(std::abs(sx), std::abs(sy));
            pts.push_back({box.cx() + sx * k * rx, box.cy() + sy * k * ry, 0});
        }
        c.d.Fan(pts, col);
    } else {
        c.d.TexturedQuad(box.x0, box.y0, box.x1, box.y1, 0, 0, 1, 1, col, tex);
    }
}

HAlign HorizontalOf(const std::string& a) {
    if (a.find("left") != std::string::npos) return HAlign::Left;
    if (a.find("right") != std::string::npos) return HAlign::Right;
    return HAlign::Center;
}

VAlign VerticalOf(const std::string& a) {
    if (a.find("upper") != std::string::npos || a.find("top") != std::string::npos) return VAlign::Top;
    if (a.find("lower") != std::string::npos || a.find("bottom") != std::string::npos) return VAlign::Bottom;
    return VAlign::Middle;
}

void DrawText(Ctx& c, const Text& t, const Rect& r, float scale, Color tint) {
    Color col = Mul(t.color, tint);
    col.a = t.drawAlpha() * tint.a;
    if (col.a <= 0.002f || t.text.empty()) return;
    int px = PixelInt(std::round(t.fontSize * scale), 1, kMaxTextPx);
    const TextBlock block =
        LayoutTextBox(c.font, t.text, px, r.x0, r.y0, r.x1, r.y1, HorizontalOf(t.alignment), VerticalOf(t.alignment));
    if (t.backing.a > 0.002f && !block.lines.empty()) {
        // A plate just around the words, a little taller than their line and never thinner than the text's box.
        const float padX = block.px * 0.45f, padY = block.px * 0.12f;
        Rect plate{block.x0 - padX, std::min(block.y0 - padY, r.cy() - block.px * 0.75f), block.x1 + padX,
                   std::max(block.y1 + padY, r.cy() + block.px * 0.75f)};
        Color b = t.backing;
        b.a *= t.drawAlpha() * tint.a;
        c.d.RoundedRect(plate.x0, plate.y0, plate.x1, plate.y1, plate.h() * 0.3f, b);
    }
    if (t.outline) {
        // A dark edge all round, at least two pixels wide, so it stays closed round curves and reads on any floor:
        // each glyph grown by the edge's width, one quad a glyph under the words.
        const float o = std::max(2.0f, block.px / 10.0f);
        DrawTextBlockOutline(c.d, c.font, block, o, {0.03f, 0.02f, 0.02f, std::min(1.0f, col.a * 1.2f)});
    }
    DrawTextBlock(c.d, c.font, block, 0, 0, col);
}

// A slider: a rounded track (in the slider's own image colour), the part up to the value filled, and a round
// handle (in its first child's image colour, the handle) at the value.
void DrawSlider(Ctx& c, const Slider& s, const Rect& r, const GameObject* o, const Image* trackImage,
                const Image* handleImage) {
    float range = s.maxValue - s.minValue;
    float t = range != 0 ? std::clamp((s.value() - s.minValue) / range, 0.0f, 1.0f) : 0;
    float dim = s.interactable ? 1.0f : 0.55f;
    float th = std::max(r.h() * 0.35f, 3.0f), cy = r.cy();
    float knob = std::max(r.h() * 0.9f, 8.0f);
    float x0 = r.x0 + knob * 0.5f, x1 = r.x1 - knob * 0.5f;
    Color track = trackImage ? trackImage->color : Color{0.12f, 0.12f, 0.15f, 0.85f};
    if (trackImage) track.a = trackImage->drawAlpha();
    Color handle = handleImage ? handleImage->color : Color{1, 1, 1, 1};
    if (handleImage) handle.a = handleImage->drawAlpha();
    c.d.RoundedRect(r.x0, cy - th / 2, r.x1, cy + th / 2, th / 2, track);
    float fx = x0 + (x1 - x0) * t;
    c.d.RoundedRect(r.x0, cy - th / 2, fx, cy + th / 2, th / 2, {0.98f * dim, 0.74f * dim, 0.22f * dim, 0.95f});
    bool held = c.pointer.dragging() == o;
    c.d.Circle(fx, cy, knob * 0.5f + (held ? 3 : 1), {0, 0, 0, 0.3f}, 32);
    c.d.Circle(fx, cy, knob * 0.5f - 1, {handle.r * dim, handle.g * dim, handle.b * dim, handle.a}, 32);
}

// The kit's stick: a round base and a knob that follows the axes (the keyboard's and the gamepad's too). The
// colours come from the joystick's own image and its first child's (the knob), if the scene gives them.
void DrawJoystick(Ctx& c, const Joystick& j, const Rect& r, const Image* baseImage, const Image* knobImage) {
    float rad = std::min(r.w(), r.h()) / 2;
    float a = j.activated ? 1.0f : 0.4f;
    Color base = baseImage ? baseImage->color : Color{0.05f, 0.05f, 0.08f, 0.28f};
    if (baseImage) base.a = baseImage->drawAlpha();
    Color knob = knobImage ? knobImage->color : Color{1, 1, 1, 0.7f};
    if (knobImage) knob.a = knobImage->drawAlpha();
    c.d.Circle(r.cx(), r.cy(), rad, {base.r, base.g, base.b, base.a * a}, 48);
    c.d.Ring(r.cx(), r.cy(), rad, std::max(2.0f, rad * 0.04f), {1, 1, 1, 0.55f * a});
    auto& in = Engine::Current().input;
    float hx = std::clamp(in.Axis("Horizontal"), -1.0f, 1.0f), vy = std::clamp(in.Axis("Vertical"), -1.0f, 1.0f);
    float len = std::sqrt(hx * hx + vy * vy);
    if (len > 1) hx /= len, vy /= len;
    float kx = r.cx() + hx * rad * 0.6f, ky = r.cy() - vy * rad * 0.6f;
    c.d.Circle(kx, ky, rad * 0.4f, {knob.r, knob.g, knob.b, knob.a * a}, 32);
}

// The kit's attack button: a round button in its image's colour (a red one without), brighter while held.
void DrawAttack(Ctx& c, const AttackButton& at, const Rect& r, bool pressed, const Image* image, Color tint,
                bool labelled) {
    float rad = std::min(r.w(), r.h()) / 2;
    float a = at.activated ? 1.0f : 0.4f;
    Color col = image ? Mul(image->color, tint) : Mul({0.80f, 0.22f, 0.18f, 0.8f}, tint);
    if (image) col.a = image->drawAlpha() * tint.a;
    if (pressed) col = {std::min(col.r * 1.2f, 1.0f), std::min(col.g * 1.2f, 1.0f), std::min(col.b * 1.2f, 1.0f), col.a};
    c.d.Circle(r.cx(), r.cy(), rad, {col.r, col.g, col.b, col.a * a}, 48);
    c.d.Ring(r.cx(), r.cy(), rad, std::max(2.0f, rad * (pressed ? 0.1f : 0.05f)), {1, 1, 1, 0.7f * a});
    if (!labelled) {
        int px = PixelInt(rad * 0.42f, 8, kMaxTextPx);
        DrawTextBox(c.d, c.font, "Bite", px, r.x0, r.y0, r.x1, r.y1, HAlign::Center, VAlign::Middle, {1, 1, 1, a});
    }
}

void DrawKeyHint(Ctx& c, const std::string& key, const Rect& r, float scale) {
    std::string label = KeyLabel(key);
    int px = PixelInt(std::round(14 * scale), 9, kMaxTextPx);
    float w = c.font.Measure(label, px) + px * 0.8f, h = px * 1.4f;
    float x1 = r.x1 - 2, y0 = r.y0 + 2;
    if (r.w() < w * 2) x1 = r.x1 + w * 0.5f, y0 = r.y0 - h * 0.5f;  // a small button keeps its hint at its corner
    c.d.RoundedRect(x1 - w, y0, x1, y0 + h, h * 0.3f, {0.05f, 0.05f, 0.07f, 0.75f});
    DrawTextBox(c.d, c.font, label, px, x1 - w, y0, x1, y0 + h, HAlign::Center, VAlign::Middle, {1, 1, 1, 0.95f});
}

// The map: a disc around the player (an arrow in the middle) with a dot for each marker within range, turned so
// the player's heading points up when the map asks for it.
void DrawMinimap(Ctx& c, const Minimap& map, const Rect& r) {
    float rad = std::min(r.w(), r.h()) / 2;
    float cx = r.cx(), cy = r.cy();
    c.d.Circle(cx, cy, rad, {0.08f, 0.1f, 0.08f, 0.6f}, 48);
    c.d.Ring(cx, cy, rad, std::max(2.0f, rad * 0.03f), {1, 1, 1, 0.7f});
    float range = map.range > 0 ? map.range : 60;
    float yaw = map.rotateWithPlayer ? map.playerHeading * 0.017453293f : 0;
    float ca = std::cos(yaw), sa = std::sin(yaw);
    // A world point relative to the player as map pixels (right and forward of the heading; yaw turns +z to +x).
    auto toMap = [&](float ox, float oz) {
        float k = rad * 0.92f / range;
        return Vec3{cx + (ox * ca - oz * sa) * k, cy - (ox * sa + oz * ca) * k, 0};
    };
    if (map.outline.size() >= 2) {
        // The layout's walls: short pieces of a closed line, each drawn only inside the disc.
        Vec3 origin = map.hasPlayer ? map.playerPosition : Vec3{};
        float width = std::max(1.5f, rad * 0.025f);
        for (std::size_t i = 0; i < map.outline.size(); ++i) {
            Vec3 a = toMap(map.outline[i].x - origin.x, map.outline[i].z - origin.z);
            const Vec3& nb = map.outline[(i + 1) % map.outline.size()];
            Vec3 b = toMap(nb.x - origin.x, nb.z - origin.z);
            float len = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
            if (len < 0.5f) continue;
            float nx = -(b.y - a.y) / len * width * 0.5f, ny = (b.x - a.x) / len * width * 0.5f;
            int pieces = PixelInt(len / (rad * 0.05f) + 1, 1, 400);
            for (int p = 0; p < pieces; ++p) {
                float t0 = static_cast<float>(p) / pieces, t1 = static_cast<float>(p + 1) / pieces;
                float x0 = a.x + (b.x - a.x) * t0, y0 = a.y + (b.y - a.y) * t0;
                float x1 = a.x + (b.x - a.x) * t1, y1 = a.y + (b.y - a.y) * t1;
                float mx = (x0 + x1) * 0.5f - cx, my = (y0 + y1) * 0.5f - cy;
                if (mx * mx + my * my > rad * rad * 0.9f) continue;
                c.d.Fan({{x0 + nx, y0 + ny, 0}, {x1 + nx, y1 + ny, 0}, {x1 - nx, y1 - ny, 0}, {x0 - nx, y0 - ny, 0}},
                        {0.85f, 0.9f, 0.8f, 0.75f});
            }
        }
    }
    for (auto& m : map.markers()) {
        if (!m.inRange && map.hasPlayer) continue;
        // Right and forward of the player's heading (yaw turns +z towards +x).
        float mx = m.offset.x * ca - m.offset.z * sa, my = m.offset.x * sa + m.offset.z * ca;
        float k = rad * 0.92f / range;
        float x = cx + mx * k, y = cy - my * k;
        float dx = x - cx, dy = y - cy, len = std::sqrt(dx * dx + dy * dy);
        if (len > rad * 0.92f) x = cx + dx / len * rad * 0.92f, y = cy + dy / len * rad * 0.92f;
        bool enemy = m.marker && m.marker->icon == "enemy";
        Color col = m.marker ? m.marker->color : Color{1, 1, 1, 1};
        float dot = rad * (enemy ? 0.07f : 0.055f);
        c.d.Circle(x, y, dot + 1.5f, {0, 0, 0, 0.6f}, 12);
        c.d.Circle(x, y, dot, col, 12);
    }
    if (map.hasTarget) {
        // The level's current target: a ring, held at the rim when it is out of range.
        Vec3 origin = map.hasPlayer ? map.playerPosition : Vec3{};
        Vec3 t = toMap(map.targetPosition.x - origin.x, map.targetPosition.z - origin.z);
        float dx = t.x - cx, dy = t.y - cy, len = std::sqrt(dx * dx + dy * dy);
        if (len > rad * 0.88f) t.x = cx + dx / len * rad * 0.88f, t.y = cy + dy / len * rad * 0.88f;
        c.d.Ring(t.x, t.y, rad * 0.1f, std::max(2.0f, rad * 0.035f), {1, 0.85f, 0.2f, 1}, 24);
    }
    if (map.hasPlayer) {
        // The arrow points the player's way: up when the map turns with the player.
        float a = map.rotateWithPlayer ? 0 : map.playerHeading * 0.017453293f;
        float s = rad * 0.12f;
        auto pt = [&](float px, float py) { return Vec3{cx + px * std::cos(a) - py * std::sin(a), cy + px * std::sin(a) + py * std::cos(a), 0}; };
        c.d.Fan({pt(0, -s * 1.3f), pt(s * 0.8f, s), pt(0, s * 0.5f), pt(-s * 0.8f, s)}, {1, 0.95f, 0.4f, 1});
    }
}

// A pointer at a place on the screen: a triangle whose tip is at the place, turned to point along `angle`.
void DrawScreenArrow(Ctx& c, const UiLayout& layout, const ScreenArrow& a, const Rect& r, float scale) {
    const ArrowPlace place = PlaceArrow(layout, a, r, scale);
    float x = place.x, y = place.y;
    float s = std::max(8.0f, a.size * scale);
    float ang = a.angle * 0.017453293f, ux = std::cos(ang), uy = -std::sin(ang);  // screen y grows downwards
    float px = -uy, py = ux;
    Vec3 tip{x, y, 0}, left{x - ux * s + px * s * 0.5f, y - uy * s + py * s * 0.5f, 0},
        right{x - ux * s - px * s * 0.5f, y - uy * s - py * s * 0.5f, 0};
    float o = std::max(2.0f, s * 0.12f);
    c.d.Fan({{tip.x + ux * o, tip.y + uy * o, 0}, {left.x - ux * o * 0.5f + px * o, left.y - uy * o * 0.5f + py * o, 0},
             {right.x - ux * o * 0.5f - px * o, right.y - uy * o * 0.5f - py * o, 0}},
            {0, 0, 0, 0.55f * a.color.a});
    c.d.Fan({tip, left, right}, a.color);
}

const Image* ImageOn(const GameObject* o) {
    auto* img = o->GetComponent<Image>();
    return img && img->enabled() ? img : nullptr;
}

bool HasText(const UiLayout& layout, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k)
        if (layout.nodes[k].object->GetComponent<Text>()) return true;
    return false;
}

}  // namespace

std::string KeyLabel(const std::string& key) {
    if (key == "escape") return "Esc";
    if (key == "return") return "Enter";
    if (key.size() == 1) return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
    std::string s = key;
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

void DrawUi(Draw2D& d, Font& font, TextureCache& textures, const UiLayout& layout, const UiPointer& pointer) {
    Ctx c{d, font, textures, pointer};
    struct Hint {
        std::size_t end;
        std::string key;
        Rect rect;
        float scale;
    };
    std::vector<Hint> hints;  // drawn over the button's own children
    // A held raised button sinks into its shadow with everything on it, until the end of its subtree.
    struct Sink {
        std::size_t end;
        float dy;
    };
    std::vector<Sink> sinks;
    // Key hints only for a player on the keyboard: on a phone they name keys the player has not got.
    const bool keyHints = Engine::Current().input.namesKeys();
    auto flushHints = [&](std::size_t upTo) {
        while (!hints.empty() && hints.back().end <= upTo) {
            DrawKeyHint(c, hints.back().key, hints.back().rect, hints.back().scale);
            hints.pop_back();
        }
    };
    for (std::size_t i = 0; i < layout.nodes.size(); ++i) {
        flushHints(i);
        while (!sinks.empty() && sinks.back().end <= i) sinks.pop_back();
        const UiNode& n = layout.nodes[i];
        const GameObject* o = n.object;
        Rect r = n.rect;
        for (const Sink& s : sinks) r.y0 += s.dy, r.y1 += s.dy;
        Color tint{1, 1, 1, 1};
        auto* button = o->GetComponent<Button>();
        if (button) tint = ButtonTint(*button, o, pointer);
        const Image* raised = button ? ImageOn(o) : nullptr;
        const bool sunk = raised && raised->shadow > 0 && button->interactable &&
                          (pointer.pressed() == o || button->pressed());
        if (sunk) {
            const float dy = raised->shadow * n.scale * 0.75f;
            r.y0 += dy, r.y1 += dy;
            sinks.push_back({n.end, dy});
        }
        auto* stick = o->GetComponent<Joystick>();
        auto* attack = o->GetComponent<AttackButton>();
        if (stick) {
            // The stick is drawn whole by the kit; its children (the knob) lend their colour only.
            const Image* knob = n.end > i + 1 ? ImageOn(layout.nodes[i + 1].object) : nullptr;
            DrawJoystick(c, *stick, r, ImageOn(o), knob);
            i = n.end - 1;
            continue;
        }
        if (attack) {
            bool pressed = (button && button->pressed()) || pointer.pressed() == o;
            DrawAttack(c, *attack, r, pressed, ImageOn(o), tint, HasText(layout, i, n.end));
            if (keyHints) hints.push_back({n.end, button && !button->key.empty() ? button->key : "space", r, n.scale});
            continue;  // its children (a label) follow
        }
        if (auto* slider = o->GetComponent<Slider>(); slider && slider->enabled()) {
            // Drawn whole like the stick: its children (the handle) lend their colour only.
            const Image* handle = n.end > i + 1 ? ImageOn(layout.nodes[i + 1].object) : nullptr;
            DrawSlider(c, *slider, r, o, ImageOn(o), handle);
            i = n.end - 1;
            continue;
        }
        bool own = false;
        for (auto& comp : o->components()) {
            if (!comp->enabled()) continue;
            if (auto* img = dynamic_cast<const Image*>(comp.get())) {
                DrawImage(c, *img, r, tint, n.scale, sunk);
                own = true;
            } else if (auto* raw = dynamic_cast<const RawImage*>(comp.get())) {
                Color col = Mul(raw->color, tint);
                col.a = raw->drawAlpha() * tint.a;
                c.d.TexturedQuad(r.x0, r.y0, r.x1, r.y1, 0, 0, 1, 1, col, raw->texture ? textures.Get(raw->texture) : 0);
                own = true;
            } else if (auto* text = dynamic_cast<const Text*>(comp.get())) {
                DrawText(c, *text, r, n.scale, tint);
                own = true;
            }
        }
        if (button && !own) {
            // A button with no look of its own still shows as a plate.
            d.RoundedRect(r.x0, r.y0, r.x1, r.y1, std::min(r.h(), r.w()) * 0.18f, Mul({0.22f, 0.27f, 0.36f, 0.92f}, tint));
        }
        if (auto* map = o->GetComponent<Minimap>(); map && map->enabled()) DrawMinimap(c, *map, r);
        if (auto* arrow = o->GetComponent<ScreenArrow>(); arrow && arrow->enabled() && arrow->visible)
            DrawScreenArrow(c, layout, *arrow, r, n.scale);
        if (keyHints && button && !button->key.empty() && button->interactable)
            hints.push_back({n.end, button->key, r, n.scale});
    }
    flushHints(static_cast<std::size_t>(-1));
}

}  // namespace mg::gfx
