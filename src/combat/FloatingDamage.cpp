/*
 * Slides one number up the screen canvas, fades it out and leaves its object inactive for the next
 * use. ShowMe starts the slide and a timed FadeOut, which in turn times Respaw, and Respaw puts
 * the text back to its starting state. PlaceOver moves only the root while slide and fade act on
 * the text child, so an item can be moved in mid-display. Restart cuts a running display short and
 * begins it again.
 */
#include "combat/FloatingDamage.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/ui.h"

namespace game {

namespace {
// Where the canvas holding `go` lies on the screen, as the UI layout places a canvas: over the screen less the
// reserved strips (an ad banner's), scaled by the shorter sides of that area and the canvas's reference.
struct CanvasPlace {
    float left = 0, bottom = 0;  // the canvas's bottom-left corner, window pixels
    float scale = 1;             // window pixels per canvas unit
};

// The nearest canvas up the parents decides; without one the reference is 1280 by 720. On a 1920
// by 1080 screen with a 180 pixel strip reserved at the bottom, the area is 1920 by 900, the scale
// 900 / 720 = 1.25, and pixel (960, 540) becomes (768, 288) in canvas units.
CanvasPlace CanvasPlaceOf(const mg::GameObject* go) {
    mg::Vec3 ref{1280, 720, 0};
    bool overlay = false;
    for (const mg::GameObject* p = go; p; p = p->parent()) {
        if (auto* canvas = p->GetComponent<mg::Canvas>()) {
            ref = canvas->referenceResolution;
            overlay = canvas->sortingOrder >= mg::Canvas::kOverlayOrder;
            break;
        }
    }
    const mg::ScreenInsets r = overlay ? mg::ScreenInsets{} : mg::Canvas::reserved;
    const float w = mg::Camera::screenWidth, h = mg::Camera::screenHeight;
    CanvasPlace out;
    out.left = std::clamp(r.left, 0.0f, w * 0.5f);
    out.bottom = std::clamp(r.bottom, 0.0f, h * 0.5f);
    const float aw = std::max(w - out.left - std::clamp(r.right, 0.0f, w * 0.5f), 1.0f);
    const float ah = std::max(h - out.bottom - std::clamp(r.top, 0.0f, h * 0.5f), 1.0f);
    const float rw = ref.x > 0 ? ref.x : 1280, rh = ref.y > 0 ? ref.y : 720;
    // The floor keeps PlaceOver from dividing by zero.
    out.scale = std::max(std::min(aw, ah) / std::min(rw, rh), 1e-3f);
    return out;
}
}  // namespace

void FloatingDamage::Describe(mg::TypeBuilder<FloatingDamage>& t) {
    t.field("textDamage", &FloatingDamage::textDamage)
        .field("slideStep", &FloatingDamage::slideStep)
        .field("slideWaitTime", &FloatingDamage::slideWaitTime)
        .field("normalizedFadeStarts", &FloatingDamage::normalizedFadeStarts)
        .field("slideTotalTime", &FloatingDamage::slideTotalTime)
        .field("timeFadeStarts", &FloatingDamage::timeFadeStarts)
        .op("ShowMe", &FloatingDamage::ShowMe)
        .op("FadeOut", &FloatingDamage::FadeOut)
        .op("Respaw", &FloatingDamage::Respaw)
        .routine("SlideTop", &FloatingDamage::SlideTop);
}

mg::RectTransform* FloatingDamage::TextRect() const {
    return textDamage ? textDamage->gameObject()->GetComponent<mg::RectTransform>() : nullptr;
}

bool FloatingDamage::busy() const { return gameObject()->activeSelf(); }

// The text starts from where its parent element sits in the template; every later display starts from (0, 0).
void FloatingDamage::Awake() {
    auto* rect = TextRect();
    if (!rect) return;
    const mg::GameObject* parent = textDamage->gameObject()->parent();
    if (auto* parentRect = parent ? parent->GetComponent<mg::RectTransform>() : nullptr)
        rect->anchoredPosition = parentRect->anchoredPosition;
}

void FloatingDamage::PlaceOver(mg::Vec3 world) {
    const mg::GameObject* camObject = mg::Engine::Current().FindWithTag("MainCamera");
    const auto* cam = camObject ? camObject->GetComponent<mg::Camera>() : nullptr;
    auto* rect = gameObject()->GetComponent<mg::RectTransform>();
    if (!cam || !rect) return;
    const mg::Vec3 pixels = cam->WorldToScreenPoint(world);
    const CanvasPlace c = CanvasPlaceOf(gameObject());
    rect->anchoredPosition = {(pixels.x - c.left) / c.scale, (pixels.y - c.bottom) / c.scale, 0};
}

// While an object tagged "well parked" exists, the item follows it every frame, which overrides
// any earlier placement.
void FloatingDamage::Update() {
    if (const mg::GameObject* parked = mg::Engine::Current().FindWithTag("well parked")) PlaceOver(parked->position());
}

// Does not reset the text's position or alpha: it relies on Respaw or Restart having done so. With
// the default times the fade starts 1.5 * 0.5 = 0.75 s after the show.
void FloatingDamage::ShowMe() {
    gameObject()->SetActive(true);
    StartCoroutine("SlideTop");
    timeFadeStarts = slideTotalTime * normalizedFadeStarts;
    Invoke("FadeOut", timeFadeStarts);
}

void FloatingDamage::Restart() {
    // Timers left from the earlier display would end the new one early, and a second SlideTop
    // beside the first would double the speed of the rise.
    CancelInvoke("FadeOut");
    CancelInvoke("Respaw");
    StopCoroutine("SlideTop");
    if (auto* rect = TextRect()) rect->anchoredPosition = {0, 0, 0};
    if (textDamage) textDamage->CrossFadeAlpha(1, 0, true);
    ShowMe();
}

// Has no end of its own: it steps until Respaw or Restart stops it.
mg::Routine FloatingDamage::SlideTop() {
    for (;;) {
        if (auto* rect = TextRect()) rect->anchoredPosition.y += slideStep;
        co_await mg::WaitSeconds{slideWaitTime};
    }
}

void FloatingDamage::FadeOut() {
    if (textDamage) textDamage->CrossFadeAlpha(0, slideTotalTime - timeFadeStarts, false);
    // Counted from the start of the fade: with the default times the text is gone at 1.5 s, but
    // the item stays busy until 0.75 + 1.5 = 2.25 s.
    Invoke("Respaw", slideTotalTime);
}

void FloatingDamage::Respaw() {
    StopCoroutine("SlideTop");
    gameObject()->SetActive(false);
    if (auto* rect = TextRect()) rect->anchoredPosition = {0, 0, 0};
    if (textDamage) textDamage->CrossFadeAlpha(1, 0, true);
}

}  // namespace game
