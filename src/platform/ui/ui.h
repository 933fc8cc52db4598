// The UI toolkit's logic: canvases, rect transforms, images with fill amounts, texts, sliders and buttons with
// bindings to declared operations. The window front end draws them and turns pointer presses into the same calls
// that the console's `click`, `down` and `up` make.
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace mg {

struct Texture;

// Runs each binding: the first component on the target object that declares the operation gets the call.
void FireBindings(const std::vector<Binding>& bindings);
bool FireBinding(const Binding& b);

// Strips of the screen, in window pixels, that no canvas lays out over: the device's unsafe edges (a notch,
// rounded corners) and whatever shows there of its own, such as an ad banner.
struct ScreenInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// A screen canvas. It is scaled by the screen's shorter side against the reference's shorter side, so the same
// layout keeps its proportions across phone, tablet and desktop screens in either orientation, with what is
// anchored to the edges and corners moving out to them.
class Canvas : public Behaviour {
public:
    static void Describe(TypeBuilder<Canvas>& t);
    int sortingOrder = 0;
    Vec3 referenceResolution{1280, 720, 0};

    static inline ScreenInsets reserved;
    // Canvases drawn over everything (the ads' own screen) from this sorting order up lay out over the whole
    // screen, reserved strips included.
    static constexpr int kOverlayOrder = 1000;
};

// Placement inside the parent rectangle: anchors (0..1 of the parent), a position from the anchors and a size.
class RectTransform : public Behaviour {
public:
    static void Describe(TypeBuilder<RectTransform>& t);
    Vec3 anchorMin{0.5f, 0.5f, 0};
    Vec3 anchorMax{0.5f, 0.5f, 0};
    Vec3 pivot{0.5f, 0.5f, 0};
    Vec3 anchoredPosition;
    Vec3 sizeDelta{100, 100, 0};
    // A backing that fills its whole canvas also covers the strips the canvas keeps clear (a banner's edge), so
    // a panel's dim reaches every edge of the screen; what shows in a strip of its own is drawn over it.
    bool coverStrips = false;
};

// Where an element goes instead of its RectTransform's placement on a narrow screen: upright, or nearly square
// like a tablet's (narrower than 3:2), where a row laid out for a wide screen runs out of room.
class PortraitRect : public Behaviour {
public:
    static void Describe(TypeBuilder<PortraitRect>& t);
    Vec3 anchorMin{0.5f, 0.5f, 0};
    Vec3 anchorMax{0.5f, 0.5f, 0};
    Vec3 pivot{0.5f, 0.5f, 0};
    Vec3 anchoredPosition;
    Vec3 sizeDelta{100, 100, 0};
};

// Where an element goes on a narrow screen lying down (a tablet's 4:3, between 1:1 and 3:2), in the place of its
// PortraitRect: there the screen is as short as a wide one, with the upright layout's columns at its sides.
class TabletRect : public Behaviour {
public:
    static void Describe(TypeBuilder<TabletRect>& t);
    Vec3 anchorMin{0.5f, 0.5f, 0};
    Vec3 anchorMax{0.5f, 0.5f, 0};
    Vec3 pivot{0.5f, 0.5f, 0};
    Vec3 anchoredPosition;
    Vec3 sizeDelta{100, 100, 0};
};

// Places the listed children of its object in a grid over its rectangle (less the padding, in canvas units),
// row by row, with as many columns (up to `columns`) as make the cells biggest on this screen: six across a wide
// screen, fewer on a squarer or an upright one. Each cell keeps the shape of its element (its RectTransform's
// size) and is scaled up or down, with everything on it, to fill the cell.
class GridLayout : public Behaviour {
public:
    static void Describe(TypeBuilder<GridLayout>& t);
    std::vector<Ref<GameObject>> cells;
    int columns = 6;
    float spacing = 20;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
};

// Something drawn: a colour and an alpha fade.
class Graphic : public Behaviour {
public:
    static void Describe(TypeBuilder<Graphic>& t);
    Color color;
    bool raycastTarget = true;

    // Fades the drawn alpha to `alpha` over `duration` seconds, of game time or of real time.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    float fadeAlpha() const { return fadeAlpha_; }
    void SetFadeAlpha(float a);
    float drawAlpha() const { return color.a * fadeAlpha_; }
    void Update() override;

private:
    float fadeAlpha_ = 1, fadeFrom_ = 1, fadeTo_ = 1, fadeDuration_ = 0, fadeElapsed_ = 0;
    bool fadeRealTime_ = false, fading_ = false;
};

class Image : public Graphic {
public:
    static void Describe(TypeBuilder<Image>& t);
    Texture* sprite = nullptr;
    std::string fillMethod = "none";  // none, horizontal, vertical, radial
    bool preserveAspect = false;
    // The look of a plain (sprite-less) image: rounded corners of this radius and a drop shadow this far below it,
    // in canvas units (0: square, flat). A raised image on a button sinks into its shadow while pressed.
    float corner = 0;
    float shadow = 0;

    // A meter whose owner treats a low fill as empty (the player's health, with death below a line) draws the
    // fill above that line only, so it reads empty when it is: 0 draws the fill amount as it is.
    float emptyAt = 0;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);  // kept within 0..1
    // The share of the image a fill draws: the fill amount above `emptyAt`, stretched to 0..1.
    float DrawnFill() const;

private:
    float fillAmount_ = 1;
};

class RawImage : public Graphic {
public:
    static void Describe(TypeBuilder<RawImage>& t);
    Texture* texture = nullptr;
};

class Text : public Graphic {
public:
    static void Describe(TypeBuilder<Text>& t);
    std::string text;
    int fontSize = 24;
    std::string alignment = "center";  // left, center, right
    bool outline = false;              // drawn over a dark edge, to read over a busy scene
    Color backing{0, 0, 0, 0};         // a rounded plate of this colour just behind the words (alpha 0: none)
};

class Slider : public Behaviour {
public:
    static void Describe(TypeBuilder<Slider>& t);
    float minValue = 0;
    float maxValue = 1;
    bool interactable = true;
    float value() const { return value_; }
    void SetValue(float v);

private:
    float value_ = 1;
};

// While a layer is up (a full-screen ad), only the buttons inside it take input: pointer, keys and the console
// alike. The window also leaves out the on-screen controls.
class ModalLayer {
public:
    static void Set(GameObject* root);  // none: everything takes input again
    static GameObject* Root();
    static bool Allows(const GameObject* o);
};

class Button : public Behaviour {
public:
    static void Describe(TypeBuilder<Button>& t);
    bool interactable = true;
    std::vector<Binding> onClick;
    std::vector<Binding> onDown;
    std::vector<Binding> onUp;
    std::string key;  // keyboard key that presses it in the window ("space", "escape", "e"), or none
    // Tints the window gives the button's own graphic: at rest, under the pointer, held down, not interactable.
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.92f, 0.92f, 0.92f, 1};
    Color pressedColor{0.75f, 0.75f, 0.75f, 1};
    Color disabledColor{0.75f, 0.75f, 0.75f, 0.5f};

    // What a tap does: press-down, release, click. Nothing when the button is inactive or not interactable.
    bool Clickable() const;
    bool Click();
    void Press();
    void Release();
    bool pressed() const { return pressed_; }

private:
    bool pressed_ = false;
};

}  // namespace mg
