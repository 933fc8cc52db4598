// Where the UI goes on screen. Every canvas covers the window, less the reserved strips (Canvas::reserved), and
// is scaled from its reference resolution by the ratio of the shorter sides, so a 1280x720 layout fills a
// 1280x720 window, triples at 4K, spreads to the corners of a long phone and stands 720 units wide on an upright
// one. Inside a canvas each RectTransform places its object within the parent's rectangle: anchors as fractions
// of the parent, the pivot, the anchored position and the size delta in canvas units, the object's local scale
// about its pivot; on a narrow screen (upright, or a tablet's) a PortraitRect takes the RectTransform's place, and a GridLayout places
// the cells it lists. Objects without a RectTransform fill their parent.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/ref.h"

namespace mg {
class Engine;
class GameObject;
class RectTransform;
class ScreenArrow;
}  // namespace mg

namespace mg::gfx {

// A rectangle in window pixels, y down.
struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    float cx() const { return (x0 + x1) / 2; }
    float cy() const { return (y0 + y1) / 2; }
    bool Contains(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// Window pixels per canvas unit.
float CanvasScale(Vec3 referenceResolution, int screenW, int screenH);

// An upright or nearly square screen (narrower than 3:2, a tablet's 4:3 too): PortraitRects take over there.
bool Narrow(int screenW, int screenH);
// Which placement an element takes: its RectTransform on a wide screen, its PortraitRect on a narrow one, and on
// a narrow one lying down (a tablet's 4:3) its TabletRect where it has one.
enum class ScreenShape { Wide, Upright, Tablet };
ScreenShape ShapeOf(int screenW, int screenH);

struct UiNode {
    Ref<GameObject> object;
    Rect rect;
    float scale = 1;          // pixels per canvas unit at this object (canvas scale times local scales)
    std::size_t end = 0;      // one past this object's last descendant in the list
    bool control = false;     // a joystick or attack button outside any canvas, placed in a default corner
};

struct UiLayout {
    std::vector<UiNode> nodes;  // draw order: canvases by sorting order, objects in hierarchy order
    // Node by its object's handle: an object freed since the layout was made finds nothing, even if a new object
    // took its memory.
    std::unordered_map<std::uint64_t, std::size_t> index;
    int width = 0, height = 0;
    static std::uint64_t Key(const GameObject* o) {
        Handle h = HandleOf(o);
        return (static_cast<std::uint64_t>(h.generation) << 32) | h.slot;
    }
    const UiNode* Find(const GameObject* o) const {
        if (!o) return nullptr;
        auto it = index.find(Key(o));
        return it == index.end() ? nullptr : &nodes[it->second];
    }
};

// Lays out every UI object active in the hierarchy. An on-screen joystick or attack button that is not visible
// hides its object and everything below it.
UiLayout LayoutUi(const Engine& engine, int screenW, int screenH);

// Where an object of a canvas goes on a w x h screen, whether it is shown or not (its own and its parents'
// activity are ignored). False when no canvas holds it.
bool RectOf(const GameObject* o, int w, int h, Rect& out);

// Where a ScreenArrow whose object is laid out at `r` (`scale` pixels per canvas unit) is drawn: the tip, and the
// box round the whole triangle. An arrow whose box would touch a shown element of its `avoid` list moves in along
// the line to the rectangle's middle, to the first place clear of them all (it stays put if there is none).
struct ArrowPlace {
    float x = 0, y = 0;  // the tip, window pixels, y down
    Rect box;
};
ArrowPlace PlaceArrow(const UiLayout& layout, const ScreenArrow& a, const Rect& r, float scale);

// One RectTransform inside a parent rectangle (y up, pixels), `scale` pixels per canvas unit.
void PlaceInParent(const RectTransform& rt, const float parentMin[2], const float parentMax[2], float scale,
                   float outMin[2], float outMax[2]);

}  // namespace mg::gfx
