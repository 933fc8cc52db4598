#include "combat/DamageManager.h"

#include "core/progress_keys.h"
#include "level/GamePlay.h"
#include "platform/engine.h"
#include "platform/minimap/minimap.h"
#include "platform/prefs.h"
#include "platform/render/camera.h"

namespace game {

namespace {
constexpr std::string_view kKillCameraTag = "CamChange";

mg::GameObject* FindKillCamera() { return mg::Engine::Current().FindWithTag(kKillCameraTag); }
}  // namespace

void DamageManager::Describe(mg::TypeBuilder<DamageManager>& t) {
    t.field("deadbody", &DamageManager::deadbody)
        .field("Cam", &DamageManager::Cam)
        .op("Dead", &DamageManager::Dead)
        .op("off", &DamageManager::off);
}

void DamageManager::Awake() { Cam = FindKillCamera(); }

void DamageManager::Start() {
    // Objects placed after this one in the scene are not yet active when Awake runs: a kill camera further down
    // the scene is found here instead.
    if (!Cam) Cam = FindKillCamera();
    SwitchCamera(false);
    Cam = FindKillCamera();
}

void DamageManager::Update() { Cam = FindKillCamera(); }

void DamageManager::SwitchCamera(bool on) {
    if (!Cam) return;
    if (auto* camera = Cam->GetComponent<mg::Camera>()) camera->SetEnabled(on);
}

void DamageManager::Dead(int suffix) {
    if (suffix < 0 || suffix >= static_cast<int>(deadbody.size())) return;
    // An empty template entry counts as a missing one: the creature cannot die through it.
    const mg::Prefab* bodyTemplate = deadbody[static_cast<std::size_t>(suffix)];
    if (!bodyTemplate) return;

    auto& e = mg::Engine::Current();
    mg::GameObject* creature = gameObject();
    ++GamePlay::KillsCount;
    // A template that fails to build leaves no body (the engine logs why); the death goes on without one.
    mg::GameObject* body = e.Instantiate(*bodyTemplate, creature->position(), creature->rotation());
    e.device.Vibrate();
    if (body) CopyTransformsRecurse(creature, body);
    mg::MapMarker::Remove(creature);
    coins::AddTo(keys::Coinsscore, coins::PerKillTally);
    if (e.activeBuildIndex() != build::NoKillCamera) {
        if (body) e.Destroy(body, kBodyLifetime);
        SwitchCamera(true);
        mg::Time::SetTimeScale(kKillTimeScale);
        // Runs although the creature is switched off below: timed calls do not depend on their object being active.
        Invoke("off", kKillCameraTime);
    }
    creature->SetActive(false);
}

void DamageManager::off() {
    // The time scale is global: the first kill camera to end restores full speed for every other one too.
    mg::Time::SetTimeScale(1);
    SwitchCamera(false);
}

void DamageManager::CopyTransformsRecurse(const mg::GameObject* src, mg::GameObject* dst) {
    if (!src || !dst) return;
    dst->SetPosition(src->position());
    dst->SetRotation(src->rotation());
    for (mg::GameObject* part : dst->children()) {
        for (const mg::GameObject* namesake : src->children()) {
            if (namesake->name == part->name) {
                CopyTransformsRecurse(namesake, part);
                break;
            }
        }
    }
}

}  // namespace game
