#include "combat/DamageManager.h"

#include <algorithm>
#include <cmath>

#include "core/SoundCues.h"
#include "core/progress_keys.h"
#include "core/tags.h"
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
    SoundCues::Cue("creature death");
    if (e.activeBuildIndex() != build::NoKillCamera) {
        if (body) e.Destroy(body, kBodyLifetime);
        FrameKill(creature->position());
        SwitchCamera(true);
        mg::Time::SetTimeScale(kKillTimeScale);
        // Runs although the creature is switched off below: timed calls do not depend on their object being active.
        Invoke("off", kKillCameraTime);
    }
    creature->SetActive(false);
}

void DamageManager::FrameKill(mg::Vec3 kill) {
    if (!Cam) return;
    const mg::GameObject* player = mg::Engine::Current().FindWithTag(kPlayerTag);
    if (!player) return;
    mg::Camera* camera = Cam->GetComponent<mg::Camera>();
    const mg::Vec3 mouse = player->position();
    const mg::Vec3 middle = (mouse + kill) * 0.5f + mg::Vec3{0, kKillLookHeight, 0};
    mg::Vec3 across = kill - mouse;
    across.y = 0;
    const float apart = across.Length();
    across = apart > 1e-4f ? across / apart : player->forward();
    // From the side, on the side of the mouse's own camera, so the view cuts without turning the world round.
    mg::Vec3 side{across.z, 0, -across.x};
    if (const auto* main = mg::Camera::Main()) {
        const mg::Vec3 toMain = main->gameObject()->position() - middle;
        if (toMain.x * side.x + toMain.z * side.z < 0) side = side * -1.0f;
    }
    // Far enough that both fit across the view, whatever the screen's shape, and close enough to see the mouse.
    const float aspect = std::max(mg::Camera::screenWidth / std::max(mg::Camera::screenHeight, 1.0f), 0.3f);
    // The field shown on this screen: an upright phone's widens upwards rather than narrowing across.
    const float fov = camera ? camera->VerticalFov(aspect) : 50;
    const float tanHalf = std::tan(fov * 0.5f * 3.14159265f / 180);
    const float wide = (apart * 0.5f + kKillMargin) / (tanHalf * std::min(aspect, 1.6f));
    const float distance = std::clamp(wide, kKillNearest, kKillFarthest);
    // A little from behind the mouse as well as from the side, and from above.
    const mg::Vec3 from = (side * 0.85f - across * 0.5f).Normalized();
    const mg::Vec3 eye = middle + from * distance + mg::Vec3{0, distance * 0.45f, 0};
    Cam->SetPosition(eye);
    Cam->SetRotation(mg::LookRotation(middle - eye));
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
