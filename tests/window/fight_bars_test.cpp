// Several creatures' bars do not pile up, at every screen size players bring: with two rats side by side at the
// mouse (level 18's west pair) and the beetle a little way off, the bars shown never cover one another, the nearest
// creature's bar shows, no bar lies on the HUD (the meters, the labels, the map, the controls; the nearest's, while
// it is close enough to bite, on the map), and a creature out of the fight shows none.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/TargetPointer.h"
#include "platform/engine.h"
#include "platform/gfx/ui_layout.h"
#include "platform/minimap/minimap.h"
#include "platform/render/camera.h"
#include "level_fixture.h"
#include "screen_sizes.h"

namespace {

using mg::gfx::Rect;

// The screen rectangle (window pixels, y down) of a creature's bar as `cam` sees it.
Rect Bar(const mg::Camera& cam, const mg::GameObject* creature) {
    const mg::GameObject* back = creature->Find("LifeEnemy/Back");
    EXPECT_NE(back, nullptr) << creature->name;
    if (!back) return {};
    Rect r{1e9f, 1e9f, -1e9f, -1e9f};
    const mg::Vec3 s = back->worldScale();
    for (int k = 0; k < 4; ++k) {
        const mg::Vec3 c{(k & 1 ? 0.5f : -0.5f) * s.x, (k & 2 ? 0.5f : -0.5f) * s.y, 0};
        const mg::Vec3 p = cam.WorldToScreenPoint(back->position() + back->rotation() * c);
        const float y = mg::Camera::screenHeight - p.y;
        r = {std::min(r.x0, p.x), std::min(r.y0, y), std::max(r.x1, p.x), std::max(r.y1, y)};
    }
    return r;
}

bool Overlap(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

TEST(FightBars, TwoRatsSideBySideShowBarsApartAndOffTheHudAtEverySize) {
    for (testlevel::Size size : testlevel::kSizes) {
        SCOPED_TRACE(testlevel::Name(size));
        testlevel::LevelFixture level;
        mg::Engine& engine = level.engine;
        ASSERT_TRUE(level.Boot("Level18"));
        mg::Camera::screenWidth = static_cast<float>(size.w);
        mg::Camera::screenHeight = static_cast<float>(size.h);
        mg::GameObject* mouse = engine.FindWithTag("Player");
        mg::GameObject* a = engine.FindByName("Rat2", false);
        mg::GameObject* b = engine.FindByName("Rat3", false);
        mg::GameObject* beetle = engine.FindByName("Animal1", false);
        ASSERT_TRUE(mouse && a && b && beetle);
        // The two rats side by side facing the mouse, snouts nearly at its own; the beetle 5 units off.
        a->SetPosition({-16, 0, 0});
        b->SetPosition({-16.8f, 0, 0.1f});
        a->SetRotation(mg::Quat::Euler(0, 180, 0));
        b->SetRotation(mg::Quat::Euler(0, 180, 0));
        mouse->SetPosition({-16.3f, 0.01f, -1.1f});
        mouse->SetRotation(mg::Quat::Euler(0, 0, 0));
        beetle->SetPosition({-11, 0, -2});
        level.Command("call @CameraFollow.Snap");
        const auto* pointer = engine.FindObjectOfType<game::TargetPointer>();
        ASSERT_TRUE(pointer && pointer->arrow);
        for (int frame = 0; frame < 40; ++frame) {
            level.Command("frames 1");
            const mg::Camera* cam = mg::Camera::Current(engine);
            ASSERT_TRUE(cam && cam->isMain());
            // The creatures near, nearest first, and the bars they show.
            std::vector<mg::GameObject*> near;
            for (mg::GameObject* o : engine.FindGameObjectsWithTag("Enemy"))
                if (mg::Distance(o->position(), mouse->position()) < 8) near.push_back(o);
            ASSERT_FALSE(near.empty());
            std::sort(near.begin(), near.end(), [&](auto* x, auto* y) {
                return mg::Distance(x->position(), mouse->position()) < mg::Distance(y->position(), mouse->position());
            });
            const auto shows = [](const mg::GameObject* o) {
                const mg::GameObject* bar = o->Child("LifeEnemy");
                return bar && bar->activeInHierarchy();
            };
            EXPECT_TRUE(shows(near.front())) << "frame " << frame << ": the nearest, " << near.front()->name << ", shows no bar";
            if (frame == 0) {
                EXPECT_FALSE(shows(beetle)) << "the beetle, 5 units off and out of the fight, shows a bar";
            }
            for (std::size_t i = 0; i < near.size(); ++i) {
                if (!shows(near[i])) continue;
                const Rect bar = Bar(*cam, near[i]);
                for (std::size_t j = 0; j < i; ++j) {
                    if (!shows(near[j])) continue;
                    EXPECT_FALSE(Overlap(bar, Bar(*cam, near[j])))
                        << "frame " << frame << ": " << near[i]->name << "'s bar covers " << near[j]->name << "'s";
                }
                // The one being fought keeps off the map only.
                const bool fought = i == 0 && mg::Distance(near[i]->position(), mouse->position()) < 2.5f;
                for (const auto& keep : pointer->arrow->avoid) {
                    Rect hud;
                    if (!keep || !keep->activeInHierarchy() || (fought && !keep->GetComponent<mg::Minimap>())) continue;
                    if (!mg::gfx::RectOf(keep, size.w, size.h, hud)) continue;
                    EXPECT_FALSE(Overlap(bar, hud)) << "frame " << frame << ": " << near[i]->name << "'s bar lies on "
                                                    << keep->name;
                }
            }
            if (::testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
