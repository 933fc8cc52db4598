// The menu's home scenery: each mouse door is a block of skirting set against the back wall, and the far end of
// its dark tunnel must lie in front of the wall's face. A door sunk too deep has the wall's face cross its tunnel,
// and the arch then shows the wall inside, white, wherever the tunnel is seen straight on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_engine.h"
#include "platform/model/model.h"
#include "platform/render/mesh_renderer.h"

namespace {

using mg::Vec3;

std::string PathOf(const mg::GameObject* go) {
    std::string path;
    for (; go; go = go->parent()) path = "/" + go->name + path;
    return path;
}

// The bounds of what a mesh renderer draws, in its object's own space (models by their bounds, the unit cube).
bool LocalBounds(mg::Engine& engine, const mg::MeshRenderer& r, Vec3& lo, Vec3& hi) {
    if (r.mesh == "cube") {
        lo = {-0.5f, -0.5f, -0.5f};
        hi = {0.5f, 0.5f, 0.5f};
        return true;
    }
    const mg::Model* m = engine.assets.FindModel(r.mesh);
    if (!m || m->broken) return false;
    lo = m->min;
    hi = m->max;
    return true;
}

class MenuHome : public LevelFixture {};

TEST_F(MenuHome, EachMouseDoorsTunnelEndsInFrontOfTheWall) {
    mg::DataError err;
    ASSERT_TRUE(engine.LoadSceneNow(0, err)) << err.Message();
    ASSERT_EQ(engine.activeSceneName(), "Menu");
    const mg::Model* door = engine.assets.FindModel("items/mousehole");
    ASSERT_TRUE(door);
    // The tunnel is the primitive of material "Hole"; its opening faces +z, its far end is its lowest z.
    Vec3 end;
    bool found = false;
    for (const auto& mesh : door->meshes)
        for (const auto& p : mesh.primitives)
            if (p.material >= 0 && door->materials[p.material].name == "Hole") {
                end = {(p.min.x + p.max.x) / 2, (p.min.y + p.max.y) / 2, p.min.z};
                found = true;
            }
    ASSERT_TRUE(found) << "items/mousehole has no Hole primitive";

    std::vector<const mg::MeshRenderer*> renderers;
    engine.ForEachObject([&](mg::GameObject* o) {
        if (auto* r = o->GetComponent<mg::MeshRenderer>(); r && o->activeInHierarchy()) renderers.push_back(r);
        return true;
    });
    int doors = 0;
    for (const mg::MeshRenderer* d : renderers) {
        if (d->mesh != "items/mousehole") continue;
        ++doors;
        const mg::GameObject* go = d->gameObject();
        const Vec3 s = go->worldScale();
        const Vec3 p = go->position() + go->rotation() * Vec3{end.x * s.x, end.y * s.y, end.z * s.z};
        for (const mg::MeshRenderer* other : renderers) {
            Vec3 lo, hi;
            if (other == d || !LocalBounds(engine, *other, lo, hi)) continue;
            const mg::GameObject* og = other->gameObject();
            const Vec3 os = og->worldScale();
            Vec3 q = og->rotation().Inverse() * (p - og->position());
            q = {q.x / os.x, q.y / os.y, q.z / os.z};
            const bool inside = q.x > lo.x && q.x < hi.x && q.y > lo.y && q.y < hi.y && q.z > lo.z && q.z < hi.z;
            EXPECT_FALSE(inside) << PathOf(go) << ": the end of its tunnel lies inside " << PathOf(og) << " ("
                                 << other->mesh << "): the arch shows that inside instead of the dark tunnel";
        }
    }
    EXPECT_GT(doors, 1) << "the menu's home has its mouse doors";
}

}  // namespace
