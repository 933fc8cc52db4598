/*
 * Holds the run-time behaviour of the UI components: firing a button's bindings, fading graphics,
 * turning fill amounts into drawn shares, and deciding which buttons take input. Each Describe
 * hands a type's members to a TypeBuilder, as plain fields or, where a write must be clamped, as
 * properties with a setter. Button input passes through Clickable, which also asks ModalLayer,
 * before its bindings reach FireBinding and the target's declared operations. The modal root is
 * one file-wide value shared by all buttons. Fades advance only through Graphic::Update, so their
 * length depends on it running once a frame.
 */
#include "platform/ui/ui.h"

#include <algorithm>

#include "platform/assets.h"
#include "platform/engine.h"

namespace mg {

// Returns true once an operation has been called, and false when the target is unset or destroyed
// or none of its components declares the operation. The search stops at the first match, so
// component order decides who gets the call.
bool FireBinding(const Binding& b) {
    if (!b.target || b.target->destroyed()) return false;
    for (auto& c : b.target->components()) {
        if (const OpInfo* op = c->type().Op(b.op)) {
            // Return straight after the call: the operation may change or destroy the object whose
            // components are being walked.
            op->call(c.get(), b.arg);
            return true;
        }
    }
    return false;
}

void FireBindings(const std::vector<Binding>& bindings) {
    // A binding may load a scene or destroy this button: run a copy.
    std::vector<Binding> copy = bindings;
    // Results are ignored, so a binding that finds no operation doesn't stop the later ones. Each
    // target is checked just before its own call, which skips one destroyed by an earlier binding.
    for (auto& b : copy) FireBinding(b);
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.field("sortingOrder", &Canvas::sortingOrder).field("referenceResolution", &Canvas::referenceResolution);
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("coverStrips", &RectTransform::coverStrips);
}

void PortraitRect::Describe(TypeBuilder<PortraitRect>& t) {
    t.field("anchorMin", &PortraitRect::anchorMin)
        .field("anchorMax", &PortraitRect::anchorMax)
        .field("pivot", &PortraitRect::pivot)
        .field("anchoredPosition", &PortraitRect::anchoredPosition)
        .field("sizeDelta", &PortraitRect::sizeDelta);
}

void TabletRect::Describe(TypeBuilder<TabletRect>& t) {
    t.field("anchorMin", &TabletRect::anchorMin)
        .field("anchorMax", &TabletRect::anchorMax)
        .field("pivot", &TabletRect::pivot)
        .field("anchoredPosition", &TabletRect::anchoredPosition)
        .field("sizeDelta", &TabletRect::sizeDelta);
}

void GridLayout::Describe(TypeBuilder<GridLayout>& t) {
    t.field("cells", &GridLayout::cells)
        .field("columns", &GridLayout::columns)
        .field("spacing", &GridLayout::spacing)
        .field("paddingLeft", &GridLayout::paddingLeft)
        .field("paddingRight", &GridLayout::paddingRight)
        .field("paddingTop", &GridLayout::paddingTop)
        .field("paddingBottom", &GridLayout::paddingBottom);
}

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget)
        .property("alpha", &Graphic::fadeAlpha, &Graphic::SetFadeAlpha);
}

void Graphic::SetFadeAlpha(float a) {
    fadeAlpha_ = std::clamp(a, 0.0f, 1.0f);
    // Setting the alpha directly cancels a running fade; otherwise the next Update would overwrite
    // it.
    fading_ = false;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // Handled at once, which also keeps a zero duration out of the division in Update.
    if (duration <= 0) {
        SetFadeAlpha(alpha);
        return;
    }
    // Starts from the current alpha, so a fade begun in the middle of another continues without a
    // jump.
    fadeFrom_ = fadeAlpha_;
    fadeTo_ = alpha;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
    fadeRealTime_ = ignoreTimeScale;
    fading_ = true;
}

void Graphic::Update() {
    if (!fading_) return;
    fadeElapsed_ += fadeRealTime_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    float t = std::min(fadeElapsed_ / fadeDuration_, 1.0f);
    // Linear blend: from 1 to 0 over 2 seconds, 0.5 seconds in, t is 0.25 and the alpha 0.75.
    // Written directly because SetFadeAlpha would end the fade.
    fadeAlpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * t;
    if (t >= 1) fading_ = false;
}

void Image::Describe(TypeBuilder<Image>& t) {
    t.inherit<Graphic>()
        .field("sprite", &Image::sprite)
        .field("fillMethod", &Image::fillMethod)
        .field("preserveAspect", &Image::preserveAspect)
        .field("corner", &Image::corner)
        .field("shadow", &Image::shadow)
        .field("emptyAt", &Image::emptyAt)
        .property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
}

void Image::SetFillAmount(float f) { fillAmount_ = std::clamp(f, 0.0f, 1.0f); }

float Image::DrawnFill() const {
    if (emptyAt <= 0) return fillAmount_;
    // Here 1 - emptyAt is zero or negative, so the division below can't be used; only a full meter
    // draws.
    if (emptyAt >= 1) return fillAmount_ >= 1 ? 1.0f : 0.0f;
    // With emptyAt 0.2, a fill of 0.6 draws (0.6 - 0.2) / 0.8 = 0.5, and 0.2 or less draws
    // nothing.
    return std::clamp((fillAmount_ - emptyAt) / (1 - emptyAt), 0.0f, 1.0f);
}

void RawImage::Describe(TypeBuilder<RawImage>& t) { t.inherit<Graphic>().field("texture", &RawImage::texture); }

void Text::Describe(TypeBuilder<Text>& t) {
    t.inherit<Graphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("outline", &Text::outline)
        .field("backing", &Text::backing);
}

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("interactable", &Slider::interactable)
        .property("value", &Slider::value, &Slider::SetValue);
}

// std::clamp needs its low bound first, so the limits are ordered here and a slider with minValue
// above maxValue still works.
void Slider::SetValue(float v) { value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue)); }

void Button::Describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("onDown", &Button::onDown)
        .field("onUp", &Button::onUp)
        .field("key", &Button::key)
        .field("normalColor", &Button::normalColor)
        .field("highlightedColor", &Button::highlightedColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor);
}

namespace {
Ref<GameObject> g_modal;
}  // namespace

void ModalLayer::Set(GameObject* root) { g_modal = root; }
GameObject* ModalLayer::Root() { return g_modal.get(); }
bool ModalLayer::Allows(const GameObject* o) {
    const GameObject* root = g_modal.get();
    if (!root) return true;
    // Walks up from the object itself, so the root and everything below it pass. A null object is
    // refused while a layer is up.
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

bool Button::Clickable() const {
    return interactable && gameObject()->activeInHierarchy() && enabled() && ModalLayer::Allows(gameObject());
}

bool Button::Click() {
    if (!Clickable()) return false;
    FireBindings(onClick);
    return true;
}

void Button::Press() {
    if (!Clickable()) return;
    // Set before the bindings run, so they already see the button as held.
    pressed_ = true;
    FireBindings(onDown);
}

// Doesn't ask Clickable: a button disabled or covered by a modal layer while held still gets its
// onUp. The flag is cleared before firing, so a second Release does nothing and no member is
// written after the bindings run.
void Button::Release() {
    bool was = pressed_;
    pressed_ = false;
    if (was) FireBindings(onUp);
}

}  // namespace mg
