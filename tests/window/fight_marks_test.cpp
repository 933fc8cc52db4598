// What a fight draws over a creature, seen at every screen size players bring (phones either way up, a tablet,
// desktop windows): the creature's floating health bar stands just over its head without covering it, about as
// wide as a creature is long rather than a slab across the screen, and a bite's number shows just over the bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "level/TargetPointer.h"
#include "platform/engine.h"
#include "platform/gfx/ui_layout.h"
#include "platform/minimap/minimap.h"
#include "platform/model/model.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui.h"
#include "screen_sizes.h"
#include "level_fixture.h"

namespace {

using mg::gfx::Rect;

using testlevel::Name;
using testlevel::Size;
using testlevel::kSizes;

// The screen rectangle (window pixels, y down) of the points lo..hi of `o`'s own space, as `cam` sees them.
Rect Project(const mg::Camera& cam, const mg::GameObject* o, mg::Vec3 lo, mg::Vec3 hi) {
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    const mg::Vec3 s = o->worldScale();
    for (int k = 0; k < 8; ++k) {
        const mg::Vec3 c{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
        const mg::Vec3 p = cam.WorldToScreenPoint(o->position() + o->rotation() * mg::Vec3{c.x * s.x, c.y * s.y, c.z * s.z});
        const float y = mg::Camera::screenHeight - p.y;
        r = {std::min(r.x0, p.x), std::min(r.y0, y), std::max(r.x1, p.x), std::max(r.y1, y)};
    }
    return r;
}

// The mouse squared up with `creature`, snouts nearly touching, facing it along `way` (from the creature to the
// mouse, across the floor); the camera left a second to frame the two.
void SquareUp(testlevel::LevelFixture& level, mg::GameObject* creature, mg::Vec3 way) {
    mg::GameObject* mouse = level.engine.FindWithTag("Player");
    ASSERT_TRUE(mouse && creature);
    way = way.Normalized();
    for (int settle = 0; settle < 2; ++settle) {
        mouse->SetPosition(creature->position() + way * 1.05f);
        mouse->SetRotation(mg::LookRotation(way * -1.0f));
        creature->SetRotation(mg::LookRotation(way));
        if (settle == 0) level.Command("frames 60");
    }
}

// The head of what draws `creature`: the front of its body's rest bounds, as long as the body is wide.
Rect Head(mg::Engine& engine, const mg::Camera& cam, const mg::GameObject* creature) {
    const mg::GameObject* body = creature->Child("Body");
    const auto* mr = body ? body->GetComponent<mg::MeshRenderer>() : nullptr;
    const mg::Model* m = mr ? engine.assets.FindModel(mr->mesh) : nullptr;
    EXPECT_NE(m, nullptr) << creature->name;
    if (!m) return {};
    return Project(cam, body, {m->min.x, m->min.y, m->max.z - (m->max.x - m->min.x)}, m->max);
}

Rect Bar(const mg::Camera& cam, const mg::GameObject* creature) {
    const mg::GameObject* back = creature->Find("LifeEnemy/Back");
    EXPECT_NE(back, nullptr) << creature->name;
    return back ? Project(cam, back, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}) : Rect{};
}

// Bitten once at each size, squared up with the mouse: level 4's rat seen from the side, and level 17's rat and
// big rat turned away from the camera, where the camera looks down past the bar onto the head.
TEST(FightMarks, TheBarAndTheNumberStandJustOverTheCreatureAtEverySize) {
    const struct {
        const char* level;
        const char* creature;
        bool away;  // turned to face away from the camera
    } cases[] = {{"Level4", "Rat1", false}, {"Level17", "Rat1", true}, {"Level17", "Rat5", true}};
    for (const auto& c : cases) {
        for (Size s : kSizes) {
            SCOPED_TRACE(std::string(c.level) + " " + c.creature + " at " + Name(s));
            testlevel::LevelFixture level;
            mg::Engine& engine = level.engine;
            ASSERT_TRUE(level.Boot(c.level));
            mg::Camera::screenWidth = static_cast<float>(s.w);
            mg::Camera::screenHeight = static_cast<float>(s.h);
            mg::GameObject* rat = engine.FindByName(c.creature, false);
            mg::GameObject* mouse = engine.FindWithTag("Player");
            ASSERT_TRUE(rat && mouse);
            mg::Vec3 way = mouse->position() - rat->position();
            way.y = 0;
            SquareUp(level, rat, way);
            if (c.away) {
                mg::Vec3 view = mg::Camera::Main(engine)->gameObject()->forward();
                view.y = 0;
                rat->SetRotation(mg::LookRotation(view.Normalized()));
            }
            level.Command("click /Canvas/Attack");
            level.Command("frames 1");
            const mg::Camera* cam = mg::Camera::Current(engine);
            ASSERT_TRUE(cam && cam->isMain()) << Name(s);
            const float shorter = static_cast<float>(std::min(s.w, s.h));
            const Rect head = Head(engine, *cam, rat), bar = Bar(*cam, rat);
            std::printf("%s: head %.0f,%.0f-%.0f,%.0f bar %.0f,%.0f-%.0f,%.0f (%.2f of the shorter side)\n", Name(s).c_str(),
                        head.x0, head.y0, head.x1, head.y1, bar.x0, bar.y0, bar.x1, bar.y1, bar.w() / shorter);
            // On the screen and over the head, its lower edge clear of the head's top but not far above it.
            EXPECT_TRUE(bar.x0 >= 0 && bar.x1 <= s.w && bar.y0 >= 0) << "the bar runs off the screen at " << Name(s);
            EXPECT_TRUE(bar.cx() > head.x0 && bar.cx() < head.x1) << "the bar is not over the head at " << Name(s);
            EXPECT_LE(bar.y1, head.y0 + 1) << "the bar covers the head at " << Name(s);
            EXPECT_LE(head.y0 - bar.y1, 0.08f * shorter) << "the bar floats far over the head at " << Name(s);
            // As wide as on any other screen: about a quarter of the shorter side at the camera's distance.
            EXPECT_GT(bar.w(), 0.12f * shorter) << Name(s);
            EXPECT_LT(bar.w(), 0.4f * shorter) << "the bar is a slab across the screen at " << Name(s);

            // The number: over the bar, close above it.
            const auto layout = mg::gfx::LayoutUi(engine, s.w, s.h);
            const mg::gfx::UiNode* number = nullptr;
            for (const auto& n : layout.nodes)
                if (const auto* t = n.object->GetComponent<mg::Text>(); t && n.object->parent() &&
                                                                        n.object->parent()->name == "FloatingDamage" &&
                                                                        !t->text.empty())
                    number = &n;
            ASSERT_NE(number, nullptr) << "no number at " << Name(s);
            const Rect& num = number->rect;
            std::printf("%s: number %.0f,%.0f-%.0f,%.0f\n", Name(s).c_str(), num.x0, num.y0, num.x1, num.y1);
            EXPECT_TRUE(num.cx() > bar.x0 && num.cx() < bar.x1) << "the number is not over the bar at " << Name(s);
            EXPECT_LE(num.y1, bar.y0 + 1) << "the number covers the bar at " << Name(s);
            EXPECT_LE(bar.y0 - num.y1, 0.08f * shorter) << "the number shows far over the bar at " << Name(s);

            // The target arrow pointing down at the creature stands between the bar and the number, touching neither.
            const mg::GameObject* arrowObject = engine.FindByName("TargetArrow", false);
            const auto* arrow = arrowObject ? arrowObject->GetComponent<mg::ScreenArrow>() : nullptr;
            const auto* pointer = engine.FindObjectOfType<game::TargetPointer>(true);
            if (arrow && pointer && pointer->target == rat && arrow->visible) {
                const mg::gfx::UiNode* n = layout.Find(arrowObject);
                ASSERT_NE(n, nullptr);
                const auto place = mg::gfx::PlaceArrow(layout, *arrow, n->rect, n->scale);
                const Rect& box = place.box;
                // (Unless it stepped aside from the HUD, as it does wherever it would touch it.)
                if (std::fabs(place.y - (n->rect.y1 - arrow->position.y * n->rect.h())) < 1) {
                    EXPECT_TRUE(box.y1 <= bar.y0 + 1 && box.y0 >= num.y1 - 1)
                        << "the arrow (" << box.y0 << " to " << box.y1 << ") is not between the number and the bar";
                }
            }
        }
    }
}

}  // namespace
