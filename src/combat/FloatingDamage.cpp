#include "combat/FloatingDamage.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/ui.h"

namespace game {

namespace {
// Window pixels per canvas unit of the canvas holding `go`, as the UI layout scales a canvas to the screen (by
// the shorter sides). The reserved strips of the screen are left out of this placement: they are thin.
float CanvasScaleOf(const mg::GameObject* go) {
    mg::Vec3 ref{1280, 720, 0};
    for (const mg::GameObject* p = go; p; p = p->parent()) {
        if (auto* canvas = p->GetComponent<mg::Canvas>()) {
            ref = canvas->referenceResolution;
            break;
        }
    }
    const float rw = ref.x > 0 ? ref.x : 1280, rh = ref.y > 0 ? ref.y : 720;
    return std::max(std::min(mg::Camera::screenWidth, mg::Camera::screenHeight) / std::min(rw, rh), 1e-3f);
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
    const float scale = CanvasScaleOf(gameObject());
    rect->anchoredPosition = {pixels.x / scale, pixels.y / scale, 0};
}

void FloatingDamage::Update() {
    if (const mg::GameObject* parked = mg::Engine::Current().FindWithTag("well parked")) PlaceOver(parked->position());
}

void FloatingDamage::ShowMe() {
    gameObject()->SetActive(true);
    StartCoroutine("SlideTop");
    timeFadeStarts = slideTotalTime * normalizedFadeStarts;
    Invoke("FadeOut", timeFadeStarts);
}

void FloatingDamage::Restart() {
    CancelInvoke("FadeOut");
    CancelInvoke("Respaw");
    StopCoroutine("SlideTop");
    if (auto* rect = TextRect()) rect->anchoredPosition = {0, 0, 0};
    if (textDamage) textDamage->CrossFadeAlpha(1, 0, true);
    ShowMe();
}

mg::Routine FloatingDamage::SlideTop() {
    for (;;) {
        if (auto* rect = TextRect()) rect->anchoredPosition.y += slideStep;
        co_await mg::WaitSeconds{slideWaitTime};
    }
}

void FloatingDamage::FadeOut() {
    if (textDamage) textDamage->CrossFadeAlpha(0, slideTotalTime - timeFadeStarts, false);
    Invoke("Respaw", slideTotalTime);
}

void FloatingDamage::Respaw() {
    StopCoroutine("SlideTop");
    gameObject()->SetActive(false);
    if (auto* rect = TextRect()) rect->anchoredPosition = {0, 0, 0};
    if (textDamage) textDamage->CrossFadeAlpha(1, 0, true);
}

}  // namespace game
