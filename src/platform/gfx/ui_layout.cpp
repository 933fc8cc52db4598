/*
 * Computes where UI objects land on a screen of a given size and stores them as a flat list in
 * drawing order. LayoutUi sorts the outermost canvases, and a Builder walks each one, placing a
 * child in its parent's unscaled rectangle (y up) while an Affine collects the local scales;
 * ToScreen joins the two into window pixels with y down. Controls outside a canvas are appended
 * last, so they lie on top. RectOf repeats the same walk for a single object, and PlaceArrow uses
 * a finished layout to keep an arrow clear of chosen elements.
 */
#include "platform/gfx/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/controls/controls.h"
#include "platform/engine.h"
#include "platform/gfx/pixel_int.h"
#include "platform/minimap/minimap.h"
#include "platform/ui/ui.h"

namespace mg::gfx {

// True below a 3:2 aspect: 1024 by 768 is narrow (1024 < 1152), while 1200 by 800 is exactly 3:2
// and is not.
bool Narrow(int w, int h) { return static_cast<float>(w) < static_cast<float>(h) * 1.5f; }

ScreenShape ShapeOf(int w, int h) {
    if (!Narrow(w, h)) return ScreenShape::Wide;
    return w >= h ? ScreenShape::Tablet : ScreenShape::Upright;
}

// Compares shorter side with shorter side, so turning the device keeps the scale: against 1280 by
// 720, both 1920 by 1080 and 1080 by 1920 give 1.5. A reference side that is zero or negative
// falls back to the default, and the floor keeps the result above zero.
float CanvasScale(Vec3 ref, int w, int h) {
    float rw = ref.x > 0 ? ref.x : 1280, rh = ref.y > 0 ? ref.y : 720;
    return std::max(static_cast<float>(std::min(w, h)) / std::min(rw, rh), 1e-3f);
}

namespace {

// A placement: a RectTransform's, or a PortraitRect's standing in for it on an upright screen.
struct Placement {
    Vec3 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

Placement PlacementOf(const RectTransform& rt) {
    return {rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition, rt.sizeDelta};
}

// Solves each axis alone: the anchors pick a span of the parent, the delta widens it, and the
// pivot point sits at the same fraction of the span plus the offset. In a parent from 0 to 1000
// with anchors and pivot 0.5, position 10, delta 100 and s = 2, the width is 200, the pivot lands
// at 520 and the result is 420 to 620. With anchors 0 and 1 the delta is added to the parent's
// size, so a negative one makes an inset.
void PlaceIn(const Placement& rt, const float pMin[2], const float pMax[2], float s, float oMin[2], float oMax[2]) {
    const float anchorMin[2] = {rt.anchorMin.x, rt.anchorMin.y}, anchorMax[2] = {rt.anchorMax.x, rt.anchorMax.y};
    const float pivot[2] = {rt.pivot.x, rt.pivot.y};
    const float pos[2] = {rt.anchoredPosition.x, rt.anchoredPosition.y}, delta[2] = {rt.sizeDelta.x, rt.sizeDelta.y};
    for (int k = 0; k < 2; ++k) {
        float size = pMax[k] - pMin[k];
        float a0 = pMin[k] + size * anchorMin[k], a1 = pMin[k] + size * anchorMax[k];
        float w = (a1 - a0) + delta[k] * s;
        float p = a0 + (a1 - a0) * pivot[k] + pos[k] * s;
        oMin[k] = p - w * pivot[k];
        oMax[k] = oMin[k] + w;
    }
}

}  // namespace

void PlaceInParent(const RectTransform& rt, const float pMin[2], const float pMax[2], float s, float oMin[2],
                   float oMax[2]) {
    PlaceIn(PlacementOf(rt), pMin, pMax, s, oMin, oMax);
}

namespace {

// Per axis: screen = a * layout + b (y up).
struct Affine {
    float a[2] = {1, 1}, b[2] = {0, 0};
};

// Builder::Add stops at such an object, so its children disappear with it.
bool HiddenControl(const GameObject* o) {
    if (auto j = o->GetComponent<Joystick>(); j && (!j->visible || !j->enabled())) return true;
    if (auto at = o->GetComponent<AttackButton>(); at && (!at->visible || !at->enabled())) return true;
    return false;
}

// Scales a subtree's mapping by k[i] about the layout point c (y up).
void ScaleAbout(const Affine& parent, const float c[2], const float k[2], Affine& af) {
    for (int i = 0; i < 2; ++i) {
        // Chosen so that c maps to the same screen point as under the parent: a * k * c + a * c *
        // (1 - k) + b = a * c + b. Scales multiply down the tree.
        af.b[i] = parent.a[i] * c[i] * (1 - k[i]) + parent.b[i];
        af.a[i] = parent.a[i] * k[i];
    }
}

// A grid cell: the element keeps its own shape (its size delta) and is scaled about the cell's middle to fill it.
bool PlaceInGrid(const GameObject* o, const float pMin[2], const float pMax[2], const Affine& parent,
                 float canvasScale, float lMin[2], float lMax[2], Affine& af) {
    // Returns false before writing its outputs when the object is no cell of an enabled grid;
    // Place then goes on with the ordinary placement.
    const GameObject* holder = o->parent();
    const auto* grid = holder ? holder->GetComponent<GridLayout>() : nullptr;
    const auto* rt = o->GetComponent<RectTransform>();
    if (!grid || !rt || !grid->enabled()) return false;
    int index = -1;
    for (std::size_t i = 0; i < grid->cells.size(); ++i)
        if (grid->cells[i].get() == o) index = static_cast<int>(i);
    if (index < 0) return false;
    const int n = static_cast<int>(grid->cells.size());
    const float s = canvasScale, gap = grid->spacing * s;
    const float x0 = pMin[0] + grid->paddingLeft * s, x1 = pMax[0] - grid->paddingRight * s;
    const float y0 = pMin[1] + grid->paddingBottom * s, y1 = pMax[1] - grid->paddingTop * s;
    const float w = std::max(rt->sizeDelta.x * s, 1.0f), h = std::max(rt->sizeDelta.y * s, 1.0f);
    // The column count that gives the biggest cells (the first of equals, so the most columns win ties).
    int cols = 1, rows = n;
    float k = 0;
    for (int c = std::max(1, std::min(n, grid->columns)); c >= 1; --c) {
        // Rounds up, so 7 cells in 3 columns take 3 rows.
        const int r = (n + c - 1) / c;
        const float cellW = std::max(1.0f, (x1 - x0 - gap * (c - 1)) / c);
        const float cellH = std::max(1.0f, (y1 - y0 - gap * (r - 1)) / r);
        // The tighter axis decides, so the element keeps its proportions. Six 100 by 100 cells
        // without gaps in a 300 by 200 area reach 0.75 in four columns, 1 in three and 0.67 in
        // two, so three columns win.
        const float kc = std::min(cellW / w, cellH / h);
        if (kc > k + 1e-4f) cols = c, rows = r, k = kc;
    }
    // The block of cells is centred in the area; rows run from the top.
    const float blockW = cols * w * k + gap * (cols - 1), blockH = rows * h * k + gap * (rows - 1);
    const float left = (x0 + x1 - blockW) / 2, top = (y0 + y1 + blockH) / 2;
    // Cells fill row by row from the left; a last row that is not full stays left-aligned in the
    // block.
    const int col = index % cols, row = index / cols;
    const float c[2] = {left + col * (w * k + gap) + w * k / 2, top - row * (h * k + gap) - h * k / 2};
    // The rectangle keeps the unscaled size and the fit goes into the mapping, so children are
    // laid out at their designed size and shrink or grow with the cell.
    lMin[0] = c[0] - w / 2, lMax[0] = c[0] + w / 2;
    lMin[1] = c[1] - h / 2, lMax[1] = c[1] + h / 2;
    const float scale[2] = {k * o->localScale.x, k * o->localScale.y};
    ScaleAbout(parent, c, scale, af);
    return true;
}

// One object's layout rectangle (y up) in its parent's and the screen mapping for its subtree.
void Place(const GameObject* o, const float pMin[2], const float pMax[2], const Affine& parent, float canvasScale,
           ScreenShape shape, float lMin[2], float lMax[2], Affine& af) {
    // Without a RectTransform the object passes its parent's rectangle and mapping on unchanged.
    lMin[0] = pMin[0], lMin[1] = pMin[1], lMax[0] = pMax[0], lMax[1] = pMax[1];
    af = parent;
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) return;
    // A grid cell ignores the tablet and portrait placements, since the grid decides first.
    if (PlaceInGrid(o, pMin, pMax, parent, canvasScale, lMin, lMax, af)) return;
    Placement placement = PlacementOf(*rt);
    // A tablet screen prefers an enabled TabletRect, then an enabled PortraitRect, then the
    // RectTransform; an upright screen skips the first of these.
    const auto* tablet = shape == ScreenShape::Tablet ? o->GetComponent<TabletRect>() : nullptr;
    const auto* upright = shape != ScreenShape::Wide ? o->GetComponent<PortraitRect>() : nullptr;
    if (tablet && tablet->enabled())
        placement = {tablet->anchorMin, tablet->anchorMax, tablet->pivot, tablet->anchoredPosition, tablet->sizeDelta};
    else if (upright && upright->enabled())
        placement = {upright->anchorMin, upright->anchorMax, upright->pivot, upright->anchoredPosition,
                     upright->sizeDelta};
    PlaceIn(placement, pMin, pMax, canvasScale, lMin, lMax);
    const float pivot[2] = {placement.pivot.x, placement.pivot.y};
    const float k[2] = {o->localScale.x, o->localScale.y};
    float c[2];
    // The local scale works about the pivot, which therefore stays where the placement put it.
    for (int i = 0; i < 2; ++i) c[i] = lMin[i] + (lMax[i] - lMin[i]) * pivot[i];
    ScaleAbout(parent, c, k, af);
}

// The part of the screen a canvas lays out over (y up): all of it but the reserved strips, or all of it for an
// overlay canvas.
void CanvasArea(const Canvas& canvas, int w, int h, float outMin[2], float outMax[2]) {
    // Each strip is held to half the screen and the area to at least one pixel, so oversized
    // insets cannot turn it inside out. A right strip of 100 on a 1000 wide screen leaves 0 to
    // 900.
    const ScreenInsets r = canvas.sortingOrder >= Canvas::kOverlayOrder ? ScreenInsets{} : Canvas::reserved;
    outMin[0] = std::clamp(r.left, 0.0f, w * 0.5f);
    outMax[0] = std::max(outMin[0] + 1, w - std::clamp(r.right, 0.0f, w * 0.5f));
    outMin[1] = std::clamp(r.bottom, 0.0f, h * 0.5f);
    outMax[1] = std::max(outMin[1] + 1, h - std::clamp(r.top, 0.0f, h * 0.5f));
}

// Pixels per canvas unit over the canvas's area: a canvas whose screen lost a strip to a banner lays out as on a
// screen of the size that is left, so its corners keep their distances in canvas units and nothing is squeezed
// into its neighbour.
float AreaScale(const Canvas& canvas, const float areaMin[2], const float areaMax[2]) {
    return CanvasScale(canvas.referenceResolution, PixelInt(areaMax[0] - areaMin[0] + 0.5f, 0, kMaxPixels),
                       PixelInt(areaMax[1] - areaMin[1] + 0.5f, 0, kMaxPixels));
}

// Flips y against the window height: on a 720 high window, layout y from 0 to 100 becomes 620 to
// 720. The min and max put the corners back in order when a negative scale mirrors the element.
Rect ToScreen(const float lMin[2], const float lMax[2], const Affine& af, int height) {
    float sx0 = af.a[0] * lMin[0] + af.b[0], sx1 = af.a[0] * lMax[0] + af.b[0];
    float sy0 = af.a[1] * lMin[1] + af.b[1], sy1 = af.a[1] * lMax[1] + af.b[1];
    return {std::min(sx0, sx1), height - std::max(sy0, sy1), std::max(sx0, sx1), height - std::min(sy0, sy1)};
}

// Half a pixel of slack on each side absorbs float rounding.
bool Covers(const Rect& r, const Rect& area) {
    return r.x0 <= area.x0 + 0.5f && r.y0 <= area.y0 + 0.5f && r.x1 >= area.x1 - 0.5f && r.y1 >= area.y1 - 0.5f;
}

// Serves one canvas: the canvas's own node sets the area, which its descendants are then compared
// with.
struct Builder {
    UiLayout& out;
    float canvasScale = 1;
    ScreenShape shape = ScreenShape::Wide;
    Rect area{};  // the canvas's own part of the screen

    void Add(GameObject* o, const float pMin[2], const float pMax[2], const Affine& parent, bool isCanvas) {
        if (!o->activeInHierarchy() || HiddenControl(o)) return;
        float lMin[2], lMax[2];
        Affine af;
        if (isCanvas) {
            lMin[0] = pMin[0], lMin[1] = pMin[1], lMax[0] = pMax[0], lMax[1] = pMax[1];
            af = parent;
        } else {
            Place(o, pMin, pMax, parent, canvasScale, shape, lMin, lMax, af);
        }
        UiNode n;
        n.object = o;
        n.rect = ToScreen(lMin, lMax, af, out.height);
        if (isCanvas) area = n.rect;
        // Only the node's own rectangle grows over the strips; the children below still get lMin
        // and lMax, so they stay inside the canvas's area.
        if (const auto* rt = o->GetComponent<RectTransform>(); rt && rt->coverStrips && !isCanvas && Covers(n.rect, area))
            n.rect = {0, 0, static_cast<float>(out.width), static_cast<float>(out.height)};
        // The smaller axis counts, by magnitude: local scales of -2 and 3 give a factor of 2.
        n.scale = canvasScale * std::max(std::min(std::abs(af.a[0]), std::abs(af.a[1])), 0.0f);
        // An index and not a reference, because the recursion appends to the same vector and may
        // move its storage.
        std::size_t at = out.nodes.size();
        out.index[UiLayout::Key(o)] = at;
        out.nodes.push_back(n);
        for (auto* c : o->children()) Add(c, lMin, lMax, af, false);
        // The nodes from at up to, but not including, end are the object and its subtree: a parent
        // at 3 with two leaf children ends at 6.
        out.nodes[at].end = out.nodes.size();
    }
};

bool UnderCanvas(const GameObject* o) {
    for (auto* p = o->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return true;
    return false;
}

}  // namespace

// Lays out just the chain from the outermost canvas down to the object, and returns false with out
// untouched when no canvas holds it. It does not look at whether the objects are active, and it
// does not apply coverStrips.
bool RectOf(const GameObject* o, int w, int h, Rect& out) {
    std::vector<const GameObject*> chain;
    const GameObject* canvasObject = nullptr;
    for (const GameObject* p = o; p; p = p->parent()) {
        chain.push_back(p);
        // Overwritten on the way up, so the outermost canvas wins over nested ones.
        if (p->GetComponent<Canvas>()) canvasObject = p;
    }
    if (!canvasObject) return false;
    while (chain.back() != canvasObject) chain.pop_back();
    float lMin[2], lMax[2];
    CanvasArea(*canvasObject->GetComponent<Canvas>(), w, h, lMin, lMax);
    const float scale = AreaScale(*canvasObject->GetComponent<Canvas>(), lMin, lMax);
    Affine af;
    // Starts one past the canvas, whose rectangle is the area itself; each result becomes the
    // parent of the next step.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        float pMin[2] = {lMin[0], lMin[1]}, pMax[2] = {lMax[0], lMax[1]};
        Affine parent = af;
        Place(*it, pMin, pMax, parent, scale, ShapeOf(w, h), lMin, lMax, af);
    }
    out = ToScreen(lMin, lMax, af, h);
    return true;
}

UiLayout LayoutUi(const Engine& engine, int w, int h) {
    UiLayout out;
    out.width = w;
    out.height = h;
    std::vector<std::pair<Canvas*, GameObject*>> canvases;
    std::vector<GameObject*> looseControls;
    engine.ForEachObject([&](GameObject* o) {
        if (!o->activeInHierarchy()) return true;
        // A nested canvas is no root of its own; it is laid out as an ordinary child of the outer
        // one.
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled() && !UnderCanvas(o)) canvases.emplace_back(c, o);
        else if ((o->GetComponent<Joystick>() || o->GetComponent<AttackButton>() || o->GetComponent<Minimap>()) &&
                 !UnderCanvas(o) && !o->GetComponent<Canvas>())
            looseControls.push_back(o);
        return true;
    });
    // Higher orders come later in the node list and so lie on top; the stable sort leaves equal
    // ones in the order they were visited.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto& a, auto& b) { return a.first->sortingOrder < b.first->sortingOrder; });
    for (auto& [canvas, object] : canvases) {
        float screenMin[2], screenMax[2];
        CanvasArea(*canvas, w, h, screenMin, screenMax);
        Builder b{out, AreaScale(*canvas, screenMin, screenMax), ShapeOf(w, h)};
        b.Add(object, screenMin, screenMax, Affine{}, true);
    }
    // Controls that no canvas holds sit in the corners, as on a phone: stick lower left, attack lower right, the
    // map upper right.
    float s = CanvasScale({1280, 720, 0}, w, h);
    for (auto* o : looseControls) {
        if (HiddenControl(o) || ModalLayer::Root()) continue;  // a full-screen ad covers the controls too
        bool stick = o->GetComponent<Joystick>() != nullptr, map = o->GetComponent<Minimap>() != nullptr;
        // On a 1280 by 720 window the scale is 1: the stick covers 60 to 280 across and 440 to 660
        // down, the map 1056 to 1256 across and 24 to 224 down.
        float size = (stick ? 220 : map ? 200 : 150) * s, margin = (map ? 24 : 60) * s;
        UiNode n;
        n.object = o;
        n.control = true;
        n.scale = s;
        n.rect = stick ? Rect{margin, h - margin - size, margin + size, h - margin}
                 : map ? Rect{w - margin - size, margin, w - margin, margin + size}
                       : Rect{w - margin - size, h - margin - size, w - margin, h - margin};
        out.index[UiLayout::Key(o)] = out.nodes.size();
        out.nodes.push_back(n);
        // A loose control is a leaf here; its children get no nodes.
        out.nodes.back().end = out.nodes.size();
    }
    return out;
}

namespace {
Rect ArrowBox(float x, float y, float ux, float uy, float s) {
    // The tip, and the two tail corners half a length either side of the shaft, plus the outline.
    const float px = -uy, py = ux, o = std::max(2.0f, s * 0.12f);
    const float xs[] = {x, x - ux * s + px * s * 0.5f, x - ux * s - px * s * 0.5f};
    const float ys[] = {y, y - uy * s + py * s * 0.5f, y - uy * s - py * s * 0.5f};
    return {*std::min_element(xs, xs + 3) - o, *std::min_element(ys, ys + 3) - o, *std::max_element(xs, xs + 3) + o,
            *std::max_element(ys, ys + 3) + o};
}
// The comparisons are strict, so boxes that merely share an edge do not touch.
bool Touch(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }
}  // namespace

// Slides the arrow from its wished spot in a straight line towards the middle of r and takes the
// first spot whose box touches none of the avoided elements. Those not in the layout are ignored.
ArrowPlace PlaceArrow(const UiLayout& layout, const ScreenArrow& a, const Rect& r, float scale) {
    const float s = std::max(8.0f, a.size * scale);
    // Angle 0 points right and 90 points up, which on screen is uy = -1.
    const float ang = a.angle * 0.017453293f, ux = std::cos(ang), uy = -std::sin(ang);  // screen y grows downwards
    // The position is a fraction of r counted from its lower left corner, so y = 1 is the top
    // edge.
    const float x = r.x0 + a.position.x * r.w(), y = r.y1 - a.position.y * r.h();
    std::vector<Rect> avoid;
    for (const GameObject* o : a.avoid)
        if (const UiNode* n = layout.Find(o)) avoid.push_back(n->rect);
    constexpr int kSteps = 48;
    for (int k = 0; k <= kSteps; ++k) {
        // Runs from 1, the wished spot, down to 0, the centre, so the nearest free step wins.
        const float t = 1 - static_cast<float>(k) / kSteps;
        const float tx = r.cx() + (x - r.cx()) * t, ty = r.cy() + (y - r.cy()) * t;
        const Rect box = ArrowBox(tx, ty, ux, uy, s);
        if (std::none_of(avoid.begin(), avoid.end(), [&](const Rect& b) { return Touch(box, b); })) return {tx, ty, box};
    }
    // With no free step the arrow stays at its wished spot and overlaps.
    return {x, y, ArrowBox(x, y, ux, uy, s)};
}

}  // namespace mg::gfx
