/*
 * Waits each frame for the visit to be decided cleared, then takes the mouse over and moves it by
 * setting its position, first to the mouth and then inside. Update drives it all: it calls the
 * private Start once when the run begins, and gone ends its work for good.
 */
#include "level/HoleRun.h"

#include "level/GamePlay.h"
#include "platform/anim/animation.h"
#include "platform/engine.h"

namespace game {

void HoleRun::Describe(mg::TypeBuilder<HoleRun>& t) {
    t.field("mouth", &HoleRun::mouth)
        .field("inside", &HoleRun::inside)
        .field("reach", &HoleRun::reach)
        .field("speed", &HoleRun::speed)
        .field("running", &HoleRun::running)
        .field("gone", &HoleRun::gone);
}

void HoleRun::Start(mg::GameObject* mouse) {
    running = true;
    leg_ = 0;
    // The run is the hole's, not the player's: its stick, its gait and its body's collisions stop.
    for (const char* steer : {"CharacterAnimation", "CharacterController"})
        if (auto* c = mouse->GetComponent(std::string_view(steer))) c->SetEnabled(false);
}

void HoleRun::Update() {
    if (gone || GamePlay::Outcome != GamePlay::kCleared) return;
    mg::GameObject* mouse = mg::Engine::Current().FindWithTag("Player");
    if (!mouse) return;
    const mg::GameObject* self = gameObject();
    auto world = [&](mg::Vec3 local) { return self->position() + self->rotation() * local; };
    if (!running) {
        // Height is ignored, so reach is a distance along the floor. A mouse too far away is
        // tested again on the next frame.
        mg::Vec3 d = world(mouth) - mouse->position();
        d.y = 0;
        if (d.Length() > reach) return;
        Start(mouse);
    }
    mg::Vec3 to = world(leg_ == 0 ? mouth : inside);
    // The target takes the mouse's own height, which keeps the run level.
    to.y = mouse->position().y;
    mg::Vec3 way = to - mouse->position();
    const float left = way.Length();
    const float step = speed * mg::Time::deltaTime();
    // A mouse already on the target has no direction to face, and dividing by its distance would
    // fail.
    if (left > 1e-3f) mouse->SetRotation(mg::LookRotation(way * (1.0f / left)));
    if (auto* anim = mouse->GetComponentInChildren<mg::Animation>(); anim && anim->State("walk")) {
        anim->CrossFade("walk", 0.1f, mg::PlayMode::StopSameLayer);
        if (auto* s = anim->State("walk")) s->speed = 3;
    }
    // At speed 3 and a 0.02 s frame the step is 0.06: with 0.5 left the mouse covers 0.12 of the
    // way, with 0.05 left it lands on the target.
    if (left > step) {
        mouse->SetPosition(mouse->position() + way * (step / left));
        return;
    }
    mouse->SetPosition(to);
    if (leg_ == 0) {
        leg_ = 1;
        return;
    }
    // Out of sight in the dark: the body goes, the mouse stays where the camera looks.
    if (mg::GameObject* body = mouse->Find("Body")) body->SetActive(false);
    running = false;
    gone = true;
}

}  // namespace game
