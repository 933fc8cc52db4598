#include "objectives/catlevel.h"

#include "level/GamePlay.h"
#include "platform/controls/controls.h"
#include "platform/engine.h"

namespace game {

namespace {
// Compared for exact equality, so the scene's tag needs this same spelling.
constexpr std::string_view kFinishTag = "Finsh";
}  // namespace

void catlevel::Describe(mg::TypeBuilder<catlevel>& t) { t.op("ClearCall", &catlevel::ClearCall); }

void catlevel::OnTriggerEnter(mg::Collider& other) {
    mg::GameObject* finish = other.gameObject();
    // Reaching the finish decides the visit cleared; a caught mouse walking on into it is not saved by it.
    if (finish->tag() != kFinishTag || !GamePlay::DecideClear()) return;
    auto& e = mg::Engine::Current();
    if (auto* stick = e.FindObjectOfType<mg::Joystick>()) {
        stick->visible = false;
        stick->activated = false;
    }
    if (auto* attack = e.FindObjectOfType<mg::AttackButton>()) attack->visible = false;
    finish->SetTag("Untagged");
    Invoke("ClearCall", kClearDelay);
}

void catlevel::ClearCall() {
    if (auto* level = mg::Engine::Current().FindObjectOfType<GamePlay>()) level->ClearCall();
}

}  // namespace game
