// The follow camera keeps a fight in view. On levels 4, 11, 17 and 18, at every moment a creature's bite lands,
// the mouse and the creature biting it both stand on the screen and neither hides the other: their boxes on the
// screen (the projected rest bounds of what draws their bodies; a creature's floating bar is not its body) overlap
// by less than a quarter of the smaller box. Squared up by hand, and through the fights the autopilot plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/autoplay.h"
#include "app/autopilot.h"
#include "core/BarOverHead.h"
#include "level/GamePlay.h"
#include "platform/engine.h"
#include "platform/model/model.h"
#include "platform/render/camera.h"
#include "platform/render/camera_follow.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui.h"
#include "level_fixture.h"

namespace {

struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool behind = false;  // a corner behind the camera
    bool empty() const { return x1 < x0; }
    float area() const { return empty() ? 0 : (x1 - x0) * (y1 - y0); }
};

// What draws `o`'s body: its meshes and models, but not a floating bar over it.
std::vector<const mg::MeshRenderer*> BodyMeshes(const mg::GameObject* o) {
    std::vector<mg::MeshRenderer*> meshes;
    o->GetComponentsInChildren<mg::MeshRenderer>(meshes);
    std::vector<const mg::MeshRenderer*> out;
    for (const mg::MeshRenderer* mr : meshes) {
        bool bar = false;
        for (const mg::GameObject* g = mr->gameObject(); g && g != o; g = g->parent()) bar = bar || g->GetComponent<game::BarOverHead>();
        if (!bar) out.push_back(mr);
    }
    return out;
}

// The screen box of `o`'s body, in the rest bounds of what draws it.
Box ScreenBox(mg::Engine& engine, const mg::Camera& cam, const mg::GameObject* o) {
    Box b;
    for (const mg::MeshRenderer* mr : BodyMeshes(o)) {
        mg::Vec3 lo{-0.5f, -0.5f, -0.5f}, hi{0.5f, 0.5f, 0.5f};
        if (const mg::Model* m = engine.assets.FindModel(mr->mesh)) lo = m->min, hi = m->max;
        const mg::GameObject* g = mr->gameObject();
        const mg::Vec3 s = g->worldScale();
        for (int k = 0; k < 8; ++k) {
            const mg::Vec3 c{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
            const mg::Vec3 w = g->position() + g->rotation() * mg::Vec3{c.x * s.x, c.y * s.y, c.z * s.z};
            const mg::Vec3 p = cam.WorldToScreenPoint(w);
            if (p.z <= 0) b.behind = true;
            b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x);
            b.y0 = std::min(b.y0, p.y), b.y1 = std::max(b.y1, p.y);
        }
    }
    return b;
}

float Overlap(const Box& a, const Box& b) {
    const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0), h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return w > 0 && h > 0 ? w * h : 0;
}

bool OnScreen(const Box& b) {
    const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
    return !b.behind && cx >= 0 && cy >= 0 && cx <= mg::Camera::screenWidth && cy <= mg::Camera::screenHeight;
}

// How far `o`'s body reaches from its middle along the floor direction `dir` (unit): each drawn part's rest
// bounds taken as an oval on the floor, as long and as wide as the bounds (a box's corners would reach past a
// turned snout).
float Reach(mg::Engine& engine, const mg::GameObject* o, mg::Vec3 dir) {
    float reach = 0;
    for (const mg::MeshRenderer* mr : BodyMeshes(o)) {
        const mg::Model* m = engine.assets.FindModel(mr->mesh);
        if (!m) continue;
        const mg::GameObject* g = mr->gameObject();
        const mg::Vec3 s = g->worldScale();
        const mg::Vec3 mid = (m->min + m->max) * 0.5f, half = (m->max - m->min) * 0.5f;
        const mg::Vec3 c = g->position() + g->rotation() * mg::Vec3{mid.x * s.x, mid.y * s.y, mid.z * s.z} - o->position();
        const float across = half.x * s.x * mg::Dot(g->right(), dir), along = half.z * s.z * mg::Dot(g->forward(), dir);
        reach = std::max(reach, mg::Dot(c, dir) + std::sqrt(across * across + along * along));
    }
    return reach;
}

// The bodies stand apart in the room (no camera could show two bodies apart that touch).
bool ApartInTheRoom(mg::Engine& engine, const mg::GameObject* a, const mg::GameObject* b) {
    mg::Vec3 axis = b->position() - a->position();
    axis.y = 0;
    const float d = axis.Length();
    if (d < 1e-3f) return false;
    axis = axis * (1.0f / d);
    return d > Reach(engine, a, axis) + Reach(engine, b, axis * -1.0f);
}

class FightCamera : public ::testing::TestWithParam<const char*>, protected testlevel::LevelFixture {
protected:
    void SetUp() override { ASSERT_TRUE(Boot(GetParam())); }
    // At a moment of a bite on the main camera's view: both on the screen, overlapping by less than a quarter.
    float Judge(const mg::GameObject* mouse, const mg::GameObject* biter, int frame) {
        const mg::Camera* cam = mg::Camera::Current(engine);
        const Box a = ScreenBox(engine, *cam, mouse), b = ScreenBox(engine, *cam, biter);
        EXPECT_FALSE(a.empty() || b.empty());
        EXPECT_TRUE(OnScreen(a)) << GetParam() << " frame " << frame << ": the mouse is off the screen";
        EXPECT_TRUE(OnScreen(b)) << GetParam() << " frame " << frame << ": " << biter->name << " is off the screen";
        const float share = Overlap(a, b) / std::max(std::min(a.area(), b.area()), 1.0f);
        EXPECT_LT(share, 0.25f) << GetParam() << " frame " << frame << ": the mouse and " << biter->name
                                << " overlap by " << share << " of the smaller box";
        return share;
    }
};

// The first rat of the level and the mouse squared up, a body's length apart (snouts nearly touching), the mouse
// facing it from the side of the level's start: the rat bites, the camera frames the two.
TEST_P(FightCamera, AFaceToFaceBiteShowsBothSideBySide) {
    mg::GameObject* rat = engine.FindByName("Rat1", false);
    mg::GameObject* mouse = engine.FindWithTag("Player");
    ASSERT_TRUE(rat && mouse);
    auto* level = engine.FindObjectOfType<game::GamePlay>(true);
    ASSERT_TRUE(level && level->Life);
    mg::Vec3 away = mouse->position() - rat->position();
    away.y = 0;
    away = away.Normalized();
    mouse->SetPosition(rat->position() + away * 1.05f);
    mouse->SetRotation(mg::LookRotation(away * -1.0f));
    rat->SetRotation(mg::LookRotation(away));
    float lastLife = level->Life->fillAmount(), worst = 0;
    int bites = 0;
    for (int frame = 1; frame <= 150; ++frame) {
        console.runFrame(1.0f / 60);
        const float life = level->Life->fillAmount();
        const bool bitten = life < lastLife - 1e-6f;
        lastLife = life;
        // The camera glides into its framing over the first half second of the fight.
        if (!bitten || frame < 30 || !mg::Camera::Current(engine)->isMain()) continue;
        ++bites;
        worst = std::max(worst, Judge(mouse, rat, frame));
    }
    EXPECT_GT(bites, 0) << GetParam() << ": the rat did not bite";
    std::printf("%s squared up: %d bite frames, worst overlap %.3f\n", GetParam(), bites, worst);
}

// The novice autopilot plays the level to its end as a player would; at every bite frame once the camera has
// framed the fight, with the two bodies apart in the room, the biter (the creature nearest the mouse) and the
// mouse stand apart on the screen. Level 18's hedgehog beyond the mouse between pots once pulled the camera in
// low behind the mouse, the two on one spot of the screen.
TEST_P(FightCamera, TheFightsTheAutopilotPlaysShowBothApart) {
    auto* level = engine.FindObjectOfType<game::GamePlay>(true);
    const auto* follow = engine.FindObjectOfType<mg::CameraFollow>(true);
    mg::GameObject* mouse = engine.FindWithTag("Player");
    ASSERT_TRUE(level && level->Life && follow && mouse);
    app::Autopilot pilot(engine, *app::FindSkill("novice"), [&](const std::string& line) { return Ok(line); });
    const double dt = console.frameTime;
    const long long most = static_cast<long long>(std::ceil((level->Timer + 10) / dt));
    float lastLife = level->Life->fillAmount(), worst = 0;
    int judged = 0, bites = 0;
    for (long long frame = 1; frame <= most; ++frame) {
        console.runFrame(static_cast<float>(dt));
        if (app::ReadOutcome(engine, static_cast<double>(frame) * dt).decided) break;
        const float life = level->Life->fillAmount();
        const bool bitten = life < lastLife - 1e-6f;
        lastLife = life;
        if (bitten) {
            ++bites;
            mg::GameObject* biter = nullptr;
            float nearest = 1e9f;
            for (mg::GameObject* c : engine.FindGameObjectsWithTag("Enemy")) {
                const float d = mg::Distance(c->position(), mouse->position());
                if (d < nearest) nearest = d, biter = c;
            }
            const mg::Camera* cam = mg::Camera::Current(engine);
            if (biter && cam && cam->isMain() && follow->focusWeight > 0.95f && ApartInTheRoom(engine, mouse, biter)) {
                ++judged;
                worst = std::max(worst, Judge(mouse, biter, static_cast<int>(frame)));
            }
        }
        ASSERT_TRUE(pilot.Step(static_cast<double>(frame) * dt)) << GetParam() << ": an input was refused";
    }
    EXPECT_GT(judged, 0) << GetParam() << ": no bite to judge";
    std::printf("%s autopilot: %d bite frames, %d judged, worst overlap %.3f\n", GetParam(), bites, judged, worst);
}

INSTANTIATE_TEST_SUITE_P(Levels, FightCamera, ::testing::Values("Level4", "Level11", "Level17", "Level18"));

}  // namespace
