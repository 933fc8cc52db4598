// Nothing of a level stands inside its furniture or its walls: not the mouse's start, no creature, no item to
// reach and no point of a cat's round (a creature started inside a box is thrown out of it through the floor, an
// item inside one cannot be reached). And creatures that chase the mouse are stopped by the same furniture and
// walls as the mouse: on every level, each creature chasing the mouse from its start stays out of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/game_types.h"
#include "level_engine.h"
#include "combat/BiteAttacker.h"
#include "core/level_catalog.h"
#include "objectives/PatrolBehavior.h"
#include "platform/anim/animation.h"
#include "platform/controls/controls.h"
#include "platform/engine.h"
#include "platform/nav/nav_system.h"
#include "platform/model/model.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/progress_store.h"

namespace {

using mg::Vec3;

// The static solid colliders of the loaded level: what neither the mouse nor a chasing creature walks into. The
// ground (mesh surfaces) has no inside.
std::vector<const mg::Collider*> Furniture(mg::Engine& engine) {
    std::vector<const mg::Collider*> out;
    engine.ForEachObject([&](mg::GameObject* o) {
        if (!o->activeInHierarchy()) return true;
        for (auto& c : o->components()) {
            auto* col = dynamic_cast<const mg::Collider*>(c.get());
            if (!col || !col->enabled() || col->isTrigger || col->attachedRigidbody()) continue;
            if (col->shape() == mg::Collider::Shape::Mesh || col->shape() == mg::Collider::Shape::Character) continue;
            out.push_back(col);
        }
        return true;
    });
    return out;
}

// True when `p` lies deeper than `margin` inside the collider.
bool Inside(const mg::Collider& c, Vec3 p, float margin) {
    const mg::GameObject* go = c.gameObject();
    const Vec3 s = go->worldScale();
    Vec3 local = go->rotation().Inverse() * (p - go->position());
    local = {local.x / s.x, local.y / s.y, local.z / s.z};
    const Vec3 d = local - c.center;
    switch (c.shape()) {
        case mg::Collider::Shape::Box: {
            const Vec3 half = static_cast<const mg::BoxCollider&>(c).size * 0.5f;
            return std::fabs(d.x) * s.x < half.x * s.x - margin && std::fabs(d.y) * s.y < half.y * s.y - margin &&
                   std::fabs(d.z) * s.z < half.z * s.z - margin;
        }
        case mg::Collider::Shape::Sphere: {
            const float r = static_cast<const mg::SphereCollider&>(c).radius * std::max({s.x, s.y, s.z});
            return Vec3{d.x * s.x, d.y * s.y, d.z * s.z}.Length() < r - margin;
        }
        case mg::Collider::Shape::Capsule: {
            const auto& cap = static_cast<const mg::CapsuleCollider&>(c);
            const float r = cap.radius * std::max(s.x, s.z);
            const float half = std::max(0.0f, cap.height * 0.5f * s.y - r);
            const float y = std::clamp(d.y * s.y, -half, half);
            return Vec3{d.x * s.x, d.y * s.y - y, d.z * s.z}.Length() < r - margin;
        }
        default: return false;
    }
}

bool Within(const mg::GameObject* o, const mg::GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// The collider other than the thing's own that `p` stands inside, or null.
const mg::Collider* InsideAny(const std::vector<const mg::Collider*>& solids, const mg::GameObject* thing, Vec3 p,
                              float margin = 0.02f) {
    for (const auto* c : solids)
        if (!Within(c->gameObject(), thing) && Inside(*c, p, margin)) return c;
    return nullptr;
}

std::string Where(const mg::Collider* c) { return c ? c->gameObject()->name : ""; }

class Placement : public LevelFixture {
public:
    void Load(int level) {
        mg::DataError err;
        ASSERT_TRUE(engine.LoadSceneNow(level, err)) << err.Message();
        engine.Frame(1.0f / 60);
    }
};

// Points just above the ground where each thing stands.
constexpr float kAboveGround = 0.1f;

TEST_F(Placement, NothingStartsInsideFurnitureOrWalls) {
    for (int level = 1; level <= 18; ++level) {
        SCOPED_TRACE("Level" + std::to_string(level));
        Load(level);
        const auto solids = Furniture(engine);
        ASSERT_FALSE(solids.empty());
        std::vector<const mg::GameObject*> things;
        for (const char* tag : {"Player", "Enemy", "Female", "Food", "Snack", "Water", "branches", "Out", "Finsh"})
            for (auto* o : engine.FindGameObjectsWithTag(tag)) things.push_back(o);
        for (auto* cat : engine.FindObjectsOfType<game::PatrolBehavior>()) things.push_back(cat->gameObject());
        for (auto* biter : engine.FindObjectsOfType<game::BiteAttacker>()) things.push_back(biter->gameObject());
        engine.ForEachObject([&](mg::GameObject* o) {
            if (o->activeInHierarchy() && o->GetComponent("RotateCoin")) things.push_back(o);
            return true;
        });
        std::sort(things.begin(), things.end());
        things.erase(std::unique(things.begin(), things.end()), things.end());
        for (const auto* t : things) {
            const mg::Collider* in = InsideAny(solids, t, t->position() + Vec3{0, kAboveGround, 0});
            EXPECT_EQ(in, nullptr) << t->name << " stands inside " << Where(in);
        }
        if (auto* routes = engine.FindByName("CatRoutes"))
            for (auto* route : routes->children())
                for (auto* point : route->children()) {
                    const mg::Collider* in = InsideAny(solids, point, point->position() + Vec3{0, kAboveGround, 0});
                    EXPECT_EQ(in, nullptr) << route->name << "/" << point->name << " lies inside " << Where(in);
                }
    }
}

// Every creature of the level chases the standing mouse from its start at once for 15 s: none is ever inside
// furniture or a wall, at the height of its body.
TEST_F(Placement, ChasingCreaturesAreStoppedByFurnitureAndWalls) {
    for (int level = 1; level <= 18; ++level) {
        SCOPED_TRACE("Level" + std::to_string(level));
        Load(level);
        const auto solids = Furniture(engine);
        auto biters = engine.FindObjectsOfType<game::BiteAttacker>();
        for (auto* b : biters) b->ActivationDistance = 1000;
        for (int frame = 0; frame < 900; ++frame) {
            engine.Frame(1.0f / 60);
            if (frame % 5) continue;
            for (auto* b : biters) {
                const mg::GameObject* c = b->gameObject();
                if (!c->activeInHierarchy()) continue;
                const mg::Collider* in = InsideAny(solids, c, c->position() + Vec3{0, 0.15f, 0});
                ASSERT_EQ(in, nullptr) << c->name << " stands inside " << Where(in) << " after " << frame
                                       << " frames, at " << c->position().x << "," << c->position().z;
            }
        }
    }
}

}  // namespace

// Resting creatures stay on the ground: the wandering animals that walk past them do not bounce them up and down.
TEST_F(Placement, WanderingAnimalsDoNotBounceRestingCreatures) {
    for (int level : {13, 16}) {
        SCOPED_TRACE("Level" + std::to_string(level));
        Load(level);
        std::vector<game::BiteAttacker*> resting;
        for (auto* b : engine.FindObjectsOfType<game::BiteAttacker>())
            if (!b->gameObject()->GetComponent("Animal_attack")) resting.push_back(b);
        ASSERT_FALSE(resting.empty());
        // The mouse away from them all: everything rests or wanders.
        engine.FindWithTag("Player")->SetPosition({0, -50, 0});
        float lowest = 1e9f, highest = -1e9f;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            engine.Frame(1.0f / 60);
            for (auto* b : resting) {
                lowest = std::min(lowest, b->gameObject()->position().y);
                highest = std::max(highest, b->gameObject()->position().y);
            }
        }
        EXPECT_LT(highest - lowest, 0.01f);
    }
}

// A biting creature keeps its body's distance: each kind of creature, chasing and biting the mouse while the mouse
// keeps walking into it head on, never has its snout inside the mouse's (the models' fronts, as drawn).
TEST_F(Placement, NothingStandsInsideTheMouse) {
    Load(4);
    for (auto* b : engine.FindObjectsOfType<game::BiteAttacker>()) b->gameObject()->SetActive(false);
    mg::GameObject* mouse = engine.FindWithTag("Player");
    auto* walker = mouse->GetComponent<mg::CharacterController>();
    ASSERT_NE(walker, nullptr);
    const mg::Model* mouseModel = engine.assets.FindModel("mouse");
    ASSERT_NE(mouseModel, nullptr);
    const Vec3 start = mouse->position();
    for (const char* kind : {"Creatures/Rat", "Creatures/BigRat", "Creatures/Beetle", "Creatures/Lizard",
                             "Creatures/WanderingAnimal"}) {
        SCOPED_TRACE(kind);
        mouse->SetPosition(start);
        mouse->SetRotation(mg::Quat{});
        engine.Frame(1.0f / 60);
        mg::GameObject* creature =
            engine.Instantiate(kind, start + Vec3{0, 0, 3}, mg::Quat::Euler(0, 180, 0));
        ASSERT_NE(creature, nullptr);
        auto* biter = creature->GetComponent<game::BiteAttacker>();
        biter->ActivationDistance = 1000;
        const auto* look = creature->Find("Body")->GetComponent<mg::MeshRenderer>();
        const mg::Model* model = engine.assets.FindModel(look->mesh);
        ASSERT_NE(model, nullptr);
        const float apart = model->max.z * creature->localScale.z + mouseModel->max.z;
        float nearest = 1e9f;
        for (int frame = 0; frame < 240; ++frame) {
            walker->Move(mouse->forward() * (5.0f / 60));
            engine.Frame(1.0f / 60);
            Vec3 d = creature->position() - mouse->position();
            d.y = 0;
            nearest = std::min(nearest, d.Length());
        }
        EXPECT_GE(nearest, apart - 0.02f) << "snouts " << apart << " apart at the nearest " << nearest;
        engine.DestroyImmediate(creature);
    }
}

// The flag that marks where carried food is dropped stands clear of the mate it is carried to, so that its pole does
// not run through her (on level 8 it stood 0.2 in front of her, her head behind the pole).
TEST_F(Placement, TheDropFlagStandsClearOfTheMate) {
    int levels = 0;
    for (int level = 1; level <= 18; ++level) {
        SCOPED_TRACE("Level" + std::to_string(level));
        Load(level);
        mg::GameObject* mate = engine.FindWithTag("Female");
        if (!mate) continue;
        ++levels;
        engine.ForEachObject([&](mg::GameObject* o) {
            if (o->name != "Marker" || !o->parent() || !o->parent()->Find("Zone")) return true;
            Vec3 d = o->position() - mate->position();
            d.y = 0;
            EXPECT_GE(d.Length(), 1.0f) << "the flag " << d.Length() << " from the mate";
            return true;
        });
    }
    EXPECT_EQ(levels, 1);  // level 8
}
