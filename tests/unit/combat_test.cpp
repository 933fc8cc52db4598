// A creature's death where a console script cannot reach: the part-by-part pose copy on part trees that do not
// match everywhere, the level without kill camera, and deaths with a piece of the setup missing.
#include <gtest/gtest.h>

#include <string>

#include "app/game_types.h"
#include "combat/DamageManager.h"
#include "core/progress_keys.h"
#include "level/GamePlay.h"
#include "platform/engine.h"
#include "platform/minimap/minimap.h"
#include "platform/prefs.h"
#include "platform/render/camera.h"

namespace {

using game::DamageManager;
using mg::GameObject;
using mg::Quat;
using mg::Vec3;

void ExpectSamePose(const GameObject* a, const GameObject* b) {
    ASSERT_TRUE(a && b);
    SCOPED_TRACE(a->name + " / " + b->name);
    EXPECT_LT(mg::Distance(a->position(), b->position()), 1e-4f);
    EXPECT_LT(mg::Distance(a->forward(), b->forward()), 1e-4f);
    EXPECT_LT(mg::Distance(a->up(), b->up()), 1e-4f);
}

void ExpectLocalPose(const GameObject* go, Vec3 position, Vec3 euler) {
    SCOPED_TRACE(go->name);
    EXPECT_LT(mg::Distance(go->localPosition, position), 1e-5f);
    const Quat expected = Quat::Euler(euler);
    EXPECT_LT(mg::Distance(go->localRotation * Vec3{0, 0, 1}, expected * Vec3{0, 0, 1}), 1e-5f);
    EXPECT_LT(mg::Distance(go->localRotation * Vec3{0, 1, 0}, expected * Vec3{0, 1, 0}), 1e-5f);
}

class combat : public ::testing::Test {
protected:
    void SetUp() override {
        app::RegisterAllTypes();
        mg::DataError err;
        ASSERT_TRUE(engine.assets.Load(MG_TEST_ASSETS, err)) << err.Message();
        game::GamePlay::KillsCount = 0;
    }

    GameObject* Part(const std::string& name, GameObject* parent, Vec3 position, Vec3 euler = {}) {
        auto* go = engine.CreateObject(name, parent);
        go->localPosition = position;
        go->localRotation = Quat::Euler(euler);
        return go;
    }

    // A rat as the levels have them: tagged "Enemy", with its death handler, a map marker and the parts the dead
    // body template names.
    DamageManager* Rat(const mg::Prefab* deadBody) {
        auto* rat = Part("Rat", nullptr, {4, 0, -3}, {0, 135, 0});
        rat->SetTag("Enemy");
        auto* body = Part("Body", rat, {0, 0.2f, 0.1f}, {10, 0, 5});
        // Joints as the rat model has them.
        auto* root = Part("Root", Part("Skeleton", body, {0, 0, 0}), {0, 0.18f, -0.05f});
        Part("Head", Part("Chest", root, {0, 0, 0.15f}), {0, 0.1f, 0.2f}, {0, 30, 0});
        Part("Tail1", Part("Hips", root, {0, 0, -0.15f}), {0, 0, -0.2f}, {-20, 0, 0});
        rat->AddComponent<mg::MapMarker>();
        auto* death = rat->AddComponent<DamageManager>();
        death->deadbody = {const_cast<mg::Prefab*>(deadBody)};
        return death;
    }

    mg::Camera* KillCamera() {
        auto* go = Part("KillCamera", nullptr, {0, 5, -8});
        go->SetTag("CamChange");
        return go->AddComponent<mg::Camera>();
    }

    const mg::Prefab* RatDeadBody() const {
        return engine.assets.Get<mg::Prefab>(mg::AssetKind::Prefab, "Creatures/RatDeadBody");
    }

    void RunSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) engine.Frame(0.1f);
    }

    mg::Engine engine;
};

TEST_F(combat, PoseCopyFollowsNamesakesOnly) {
    engine.NewScene("Bench");
    auto* rat = Part("Rat", nullptr, {1, 0, 2}, {0, 90, 0});
    auto* body = Part("Body", rat, {0, 0.2f, 0.1f}, {10, 0, 5});
    auto* head = Part("Head", body, {0, 0.5f, 0.7f}, {0, 30, 0});
    Part("Head", body, {0, 9, 9}, {90, 0, 0});  // a second part of that name: only the first counts
    Part("Paw", body, {0.2f, -0.2f, 0.3f});        // nothing on the dead body asks for it

    auto* dead = Part("Dead", nullptr, {0, 0, 0});
    auto* deadBody = Part("Body", dead, {0, 0.1f, 0}, {0, 0, 90});
    deadBody->localScale = {0.5f, 0.5f, 0.5f};
    auto* deadHead = Part("Head", deadBody, {0, 1, 1});
    auto* ear = Part("Ear", deadBody, {0.1f, 0.6f, 0.5f}, {0, 0, 20});
    auto* underEar = Part("Head", ear, {0, 0.1f, 0}, {5, 0, 0});  // a namesake below a part without one
    auto* stain = Part("Stain", dead, {0, 0.01f, 0}, {90, 0, 0});
    auto* underStain = Part("Body", stain, {0.3f, 0, 0});

    DamageManager::CopyTransformsRecurse(rat, dead);

    ExpectSamePose(rat, dead);
    ExpectSamePose(body, deadBody);
    ExpectSamePose(head, deadHead);
    EXPECT_EQ(deadBody->localScale, (Vec3{0.5f, 0.5f, 0.5f}));  // scale is not copied
    // Parts without a namesake keep the template's pose, and so does everything below them.
    ExpectLocalPose(ear, {0.1f, 0.6f, 0.5f}, {0, 0, 20});
    ExpectLocalPose(underEar, {0, 0.1f, 0}, {5, 0, 0});
    ExpectLocalPose(stain, {0, 0.01f, 0}, {90, 0, 0});
    ExpectLocalPose(underStain, {0.3f, 0, 0}, {0, 0, 0});
}

// The level at build index 7 has no kill camera: the kill counts, vibrates, poses the body, takes the marker and
// pays the tally, but the body stays for good and the game keeps its speed.
TEST_F(combat, LevelWithoutKillCameraKeepsItsDeadBodies) {
    engine.NewScene("Level7", game::build::NoKillCamera);
    ASSERT_NE(RatDeadBody(), nullptr);
    auto* camera = KillCamera();
    auto* death = Rat(RatDeadBody());
    GameObject* rat = death->gameObject();
    engine.Frame(0.1f);
    ASSERT_FALSE(camera->enabled());  // switched off when the rat starts
    engine.journal.Clear();

    death->Dead(0);

    EXPECT_EQ(game::GamePlay::KillsCount, 1);
    EXPECT_EQ(mg::Prefs::GetInt(game::keys::Coinsscore), 20);
    EXPECT_EQ(engine.journal.Count("vibrate"), 1u);
    EXPECT_FALSE(rat->activeSelf());
    GameObject* body = engine.FindWithTag("DeadBody");
    ASSERT_NE(body, nullptr);
    ExpectSamePose(rat, body);
    ExpectSamePose(rat->Find("Body/Skeleton/Root/Chest/Head"), body->Find("Body/Skeleton/Root/Chest/Head"));
    ExpectSamePose(rat->Find("Body/Skeleton/Root/Hips/Tail1"), body->Find("Body/Skeleton/Root/Hips/Tail1"));
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(mg::Time::timeScale(), 1.0f);
    EXPECT_FALSE(death->IsInvoking("off"));

    RunSeconds(10);
    EXPECT_EQ(rat->GetComponent<mg::MapMarker>(), nullptr);
    EXPECT_EQ(engine.FindWithTag("DeadBody"), body);
    EXPECT_FALSE(camera->enabled());
}

// An empty template entry is as good as none: the creature cannot die through it. A level without a kill camera
// object still has its kills and its slow motion, which ends on time.
TEST_F(combat, DeathWithAPieceMissingIsSilent) {
    engine.NewScene("Level", 19);
    auto* noBody = Rat(nullptr);
    auto* withBody = Rat(RatDeadBody());
    engine.Frame(0.1f);
    engine.journal.Clear();

    noBody->Dead(0);
    EXPECT_EQ(game::GamePlay::KillsCount, 0);
    EXPECT_TRUE(noBody->gameObject()->activeSelf());
    EXPECT_EQ(engine.journal.Count("vibrate"), 0u);

    withBody->Dead(0);
    EXPECT_EQ(game::GamePlay::KillsCount, 1);
    EXPECT_FALSE(withBody->gameObject()->activeSelf());
    EXPECT_EQ(mg::Time::timeScale(), 0.5f);
    RunSeconds(4.2f);
    EXPECT_EQ(mg::Time::timeScale(), 1.0f);
}

}  // namespace
