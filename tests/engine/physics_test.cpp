// Physics: trigger notifications, ray casts, rigid bodies and the character controller, on scenes built in code.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"

namespace {

using Lines = std::vector<std::string>;
using mg::Vec3;

// The fixture points this at its own event list in SetUp and clears it in TearDown. Members are
// destroyed in reverse order, so the list goes before the engine; with the pointer null, a
// notification sent while the engine shuts down is dropped instead of written to a dead vector.
std::vector<std::string>* g_events = nullptr;

// Notes every trigger notification as "Receiver what Other"; `hook` lets a test act from inside one.
class TriggerLog : public mg::Behaviour {
public:
    static void Describe(mg::TypeBuilder<TriggerLog>&) {}
    // Empty unless a test sets it. It runs on the receiver's side, in the middle of the physics
    // system's round of notifications, so what it changes can affect the notifications still to
    // come.
    std::function<void(const std::string& what, mg::Collider& other)> hook;

    void OnTriggerEnter(mg::Collider& c) override { Note("enter", c); }
    void OnTriggerStay(mg::Collider& c) override { Note("stay", c); }
    void OnTriggerExit(mg::Collider& c) override { Note("exit", c); }

private:
    // The line is stored before the hook runs, so whatever the hook triggers lands after its
    // cause: a hook that switches the mover off on "enter" yields "Zone enter Mover" and then
    // "Zone exit Mover".
    void Note(const std::string& what, mg::Collider& other) {
        if (g_events) g_events->push_back(gameObject()->name + " " + what + " " + other.gameObject()->name);
        if (hook) hook(what, other);
    }
};

// Every test gets a fresh engine with one physics system and an empty scene, so journal counts and
// shape counts start from zero. Tests build objects with the Spawn helpers, advance time with Step
// and read the trigger lines with Take.
class Physics : public ::testing::Test {
protected:
    void SetUp() override {
        mg::RegisterPhysicsTypes();
        mg::Registry::Get().Register<TriggerLog>("PhysicsTriggerLog");
        mg::Registry::Get().Register<mg::Joystick>("Joystick");
        // The engine takes ownership of the system, so the raw pointer has to be fetched back from
        // it and stays usable as long as the engine does.
        engine.AddSystem(std::make_unique<mg::PhysicsSystem>());
        physics = engine.system<mg::PhysicsSystem>();
        engine.NewScene("Physics");
        g_events = &events;
    }
    // Has to happen before the members are destroyed, because the engine outlives the event list.
    void TearDown() override { g_events = nullptr; }

    // An object built while switched off, so its components join the world with their fields set.
    mg::GameObject* Spawn(const std::string& name, Vec3 pos, const std::function<void(mg::GameObject*)>& build,
                          mg::GameObject* parent = nullptr) {
        // The order matters: the object is switched off before any component is added, and
        // switched on after build has run. A mesh, for one, is read when its collider joins, so
        // vertices set after that would go unnoticed. The position is local, hence relative to the
        // parent when there is one.
        auto* go = engine.CreateObject(name, parent);
        go->SetActive(false);
        go->localPosition = pos;
        build(go);
        go->SetActive(true);
        return go;
    }
    // Without a Rigidbody the box counts as static, which is why two boxes that overlap produce no
    // trigger lines. The size is the full edge length: size 2 at the origin reaches from -1 to 1.
    mg::GameObject* Box(const std::string& name, Vec3 pos, Vec3 size, bool trigger = false,
                        mg::GameObject* parent = nullptr) {
        return Spawn(name, pos, [&](mg::GameObject* go) {
            auto* b = go->AddComponent<mg::BoxCollider>();
            b->size = size;
            b->isTrigger = trigger;
            go->AddComponent<TriggerLog>();
        }, parent);
    }
    // A kinematic ball: moves only when a test moves it, and counts as moving for triggers.
    mg::GameObject* Ball(const std::string& name, Vec3 pos, mg::GameObject* parent = nullptr) {
        return Spawn(name, pos, [](mg::GameObject* go) {
            go->AddComponent<mg::SphereCollider>()->radius = 0.3f;
            go->AddComponent<mg::Rigidbody>()->isKinematic = true;
            go->AddComponent<TriggerLog>();
        }, parent);
    }
    mg::GameObject* Ground(float size = 40) {
        return Spawn("Ground", {}, [&](mg::GameObject* go) {
            // std::to_string on a float writes six decimals, so the default size gives "plane
            // 40.000000x40.000000". The plane is centred on the object and therefore covers -20 to
            // 20 on both axes.
            go->AddComponent<mg::MeshCollider>()->mesh = "plane " + std::to_string(size) + "x" + std::to_string(size);
        });
    }
    // A mouse-sized character with its feet at the object's origin.
    mg::CharacterController* Character(const std::string& name, Vec3 feet) {
        // The controller is made inside the build callback, so it is carried out through this
        // captured reference. With height 1.2 and its centre at 0.6 the capsule spans y from 0 to
        // 1.2, which puts the object's position at the feet; tests can then compare position().y
        // directly with the ground height.
        mg::Ref<mg::CharacterController> cc;
        Spawn(name, feet, [&](mg::GameObject* go) {
            cc = go->AddComponent<mg::CharacterController>();
            cc->radius = 0.3f;
            cc->height = 1.2f;
            cc->center = {0, 0.6f, 0};
            cc->stepOffset = 0.2f;
            go->AddComponent<TriggerLog>();
        });
        return cc;
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);  // one physics step per frame
    }
    // Hands over the lines gathered so far and leaves an empty list, so each check covers just
    // what happened since the previous call.
    Lines Take() { return std::exchange(events, {}); }

    // Declared first so that it is destroyed last; see TearDown for what this means for the event
    // list.
    mg::Engine engine;
    mg::PhysicsSystem* physics = nullptr;
    std::vector<std::string> events;
};

// A tolerance of 0 demands exact equality, which tests use where nothing may have touched the
// position at all.
void ExpectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// ---------------------------------------------------------------- triggers

TEST_F(Physics, TriggerTellsBothSidesOnEnterEveryStepAndOnExit) {
    Box("Zone", {}, {2, 2, 2}, true);
    Box("Wall", {0.5f, 0, 0}, {1, 1, 1});  // static against static: never reported
    auto* mover = Ball("Mover", {5, 0, 0});
    Step();
    EXPECT_EQ(Take(), Lines{});

    // The ball now lies inside both the zone (x from -1 to 1) and the solid wall (x from 0 to 1),
    // yet just the pair with the trigger is reported. The first step of an overlap gives enter and
    // stay together, not enter alone.
    mover->SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone enter Mover", "Mover enter Zone", "Zone stay Mover", "Mover stay Zone"}));
    Step(2);
    EXPECT_EQ(Take(), (Lines{"Zone stay Mover", "Mover stay Zone", "Zone stay Mover", "Mover stay Zone"}));

    mover->SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone exit Mover", "Mover exit Zone"}));
    Step();
    EXPECT_EQ(Take(), Lines{});
    // The exit has to remove the pair from the system's bookkeeping as well as send the lines, or
    // stale pairs would pile up.
    EXPECT_EQ(physics->overlapCount(), 0u);
}

TEST_F(Physics, ExitsComeBeforeEntersAndEachGroupFollowsTheOrderOverlapsBegan) {
    Box("A", {}, {2, 2, 2}, true);
    Box("B", {3, 0, 0}, {2, 2, 2}, true);
    Box("C", {}, {2, 2, 2}, true);
    // The ball starts inside A and C, which share a place, and outside B, which covers x from 2 to
    // 4. Moving it to x = 3 ends two overlaps and begins one within a single step, which makes the
    // order between the groups visible.
    auto* m = Ball("M", {0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"A enter M", "M enter A", "C enter M", "M enter C",  //
                             "A stay M", "M stay A", "C stay M", "M stay C"}));
    m->SetPosition({3, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"A exit M", "M exit A", "C exit M", "M exit C",  //
                             "B enter M", "M enter B", "B stay M", "M stay B"}));
}

TEST_F(Physics, LeavingTheWorldEndsOverlapsWithAnExitToTheSurvivorOnly) {
    struct Case {
        const char* name;
        std::function<void(mg::Engine&, mg::GameObject* root, mg::GameObject* zone, mg::GameObject* mover)> act;
        Lines expected;
    };
    // The object that left hears nothing; the one still present gets the exit. When the common
    // parent goes, both sides leave and no line is written. Destroy waits until the end of the
    // frame, so one more step with stay lines comes before the exit, while DestroyImmediate goes
    // straight to it. The `template` keyword is needed because `auto` parameters make the
    // pointer's type dependent.
    const std::vector<Case> cases = {
        {"mover deactivated", [](auto&, auto*, auto*, auto* m) { m->SetActive(false); }, {"Zone exit Mover"}},
        {"mover removed", [](auto& e, auto*, auto*, auto* m) { e.DestroyImmediate(m); }, {"Zone exit Mover"}},
        {"mover's collider disabled",
         [](auto&, auto*, auto*, auto* m) { m->template GetComponent<mg::SphereCollider>()->SetEnabled(false); },
         {"Zone exit Mover"}},
        {"zone deactivated", [](auto&, auto*, auto* z, auto*) { z->SetActive(false); }, {"Mover exit Zone"}},
        {"zone removed at the end of the frame", [](auto& e, auto*, auto* z, auto*) { e.Destroy(z); },
         {"Zone stay Mover", "Mover stay Zone", "Mover exit Zone"}},
        {"common parent deactivated", [](auto&, auto* r, auto*, auto*) { r->SetActive(false); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.NewScene("Physics");
        auto* root = engine.CreateObject("Root");
        auto* zone = Box("Zone", {}, {2, 2, 2}, true, root);
        auto* mover = Ball("Mover", {}, root);
        Step();
        // Drops the enter and stay lines of the setup step, so the expected lists hold just what
        // the action caused.
        Take();
        c.act(engine, root, zone, mover);
        // The second step would expose an exit sent twice or a pair that lingers.
        Step(2);
        EXPECT_EQ(Take(), c.expected);
        EXPECT_EQ(physics->overlapCount(), 0u);
    }
}

TEST_F(Physics, AHandlerThatSwitchesTheOtherSideOffStopsItsNotifications) {
    auto* zone = Box("Zone", {}, {2, 2, 2}, true);
    auto* mover = Ball("Mover", {5, 0, 0});
    // Zone is told first, so its hook switches the mover off before the mover's own enter is sent.
    // The mover then gets no line at all, the stay of that step is skipped for both sides, and
    // Zone still receives the exit that matches its enter.
    zone->GetComponent<TriggerLog>()->hook = [&](const std::string& what, mg::Collider&) {
        if (what == "enter") mover->SetActive(false);
    };
    mover->SetPosition({});
    Step();
    EXPECT_EQ(Take(), (Lines{"Zone enter Mover", "Zone exit Mover"}));
    Step();
    EXPECT_EQ(Take(), Lines{});
}

// ---------------------------------------------------------------- ray casts

TEST_F(Physics, RaysHitTheClosestSolidWithinTheirReach) {
    Spawn("Ground", {}, [](mg::GameObject* go) {
        auto* m = go->AddComponent<mg::MeshCollider>();
        // The index order makes the normals face up: for triangle 0, 2, 1 the cross product of
        // (20, 0, 20) and (20, 0, 0) is (0, 400, 0), which matches the normal (0, 1, 0) expected
        // from the ray cast down.
        m->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
        m->indices = {0, 2, 1, 0, 3, 2};
    });
    Box("Fog", {0, 1, 2}, {1, 1, 1}, true);
    auto* ghost = Box("Ghost", {0, 1, 3}, {1, 1, 1});
    ghost->GetComponent<mg::BoxCollider>()->SetEnabled(false);
    Box("Crate", {0, 1, 5}, {1, 1, 1});
    Spawn("Ball", {0, 1, 8}, [](mg::GameObject* go) { go->AddComponent<mg::SphereCollider>()->radius = 0.5f; });
    Spawn("Post", {3, 1, 0}, [](mg::GameObject* go) { go->AddComponent<mg::CapsuleCollider>(); });
    mg::SphereCollider* botNose = nullptr;
    Spawn("Bot", {-3, 1, 0}, [&](mg::GameObject* go) {
        go->AddComponent<mg::BoxCollider>();
        botNose = go->AddComponent<mg::SphereCollider>();
        // The nose sits 2 in front of the box, so a ray from z = -5 meets it at z = -2.5, after
        // 2.5. Had the body's first collider alone been tested, the box face at z = -0.5 would be
        // reported at 4.5.
        botNose->center = {0, 0, -2};
        go->AddComponent<mg::Rigidbody>()->isKinematic = true;
    });

    struct Case {
        const char* name;
        Vec3 origin, dir;
        float maxDistance;
        const char* hit;  // object name, or null for a miss
        float distance;
        Vec3 normal;
    };
    const float inf = mg::Physics::Infinity;
    // Distances are in world units whatever the length of the direction: from z = 6 along (0, 0,
    // 7) the ball's surface at 7.5 is 1.5 away. A ray that starts inside a solid passes out of it
    // without a hit, so from the crate's centre the ball is found at 7.5 - 5 = 2.5. The reaches
    // 4.4 and 4.6 bracket the crate's face at 4.5. A zero direction counts as a miss.
    const std::vector<Case> cases = {
        {"through a trigger and a disabled box", {0, 1, 0}, {0, 0, 1}, inf, "Crate", 4.5f, {0, 0, -1}},
        {"reach short of the crate", {0, 1, 0}, {0, 0, 1}, 4.4f, nullptr, 0, {}},
        {"reach just past the crate's face", {0, 1, 0}, {0, 0, 1}, 4.6f, "Crate", 4.5f, {0, 0, -1}},
        {"starting inside the crate", {0, 1, 5}, {0, 0, 1}, inf, "Ball", 2.5f, {0, 0, -1}},
        {"unnormalised direction", {0, 1, 6}, {0, 0, 7}, inf, "Ball", 1.5f, {0, 0, -1}},
        {"down onto the ground mesh", {1, 3, 1}, {0, -1, 0}, inf, "Ground", 3, {0, 1, 0}},
        {"the capsule's side", {0, 1, 0}, {1, 0, 0}, inf, "Post", 2.5f, {-1, 0, 0}},
        {"the capsule's top cap", {3, 5, 0}, {0, -1, 0}, inf, "Post", 3, {0, 1, 0}},
        {"a body's second collider", {-3, 1, -5}, {0, 0, 1}, inf, "Bot", 2.5f, {0, 0, -1}},
        {"up into nothing", {0, 1, 0}, {0, 1, 0}, inf, nullptr, 0, {}},
        {"no direction", {0, 1, 0}, {0, 0, 0}, inf, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mg::RaycastHit hit;
        bool got = mg::Physics::Raycast(c.origin, c.dir, hit, c.maxDistance);
        // An assertion rather than an expectation, because the checks below dereference the hit's
        // pointers.
        ASSERT_EQ(got, c.hit != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.gameObject->name, c.hit);
        EXPECT_EQ(hit.collider->gameObject(), hit.gameObject);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        ExpectNear(hit.point, c.origin + c.dir.Normalized() * c.distance, 1e-3f);
        ExpectNear(hit.normal, c.normal, 1e-3f);
    }
    mg::RaycastHit hit;
    ASSERT_TRUE(mg::Physics::Raycast({-3, 1, -5}, {0, 0, 1}, hit));
    // Both of the bot's colliders share one object, so the name cannot tell them apart; the
    // collider pointer can.
    EXPECT_EQ(hit.collider, botNose);

    // Moved by code, a static collider is found at its new place from the next physics step on.
    engine.FindByName("Crate")->SetPosition({0, 1, 3.5f});
    Step();
    ASSERT_TRUE(mg::Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject->name, "Crate");
    EXPECT_NEAR(hit.distance, 3, 1e-3f);
}

TEST_F(Physics, ARayRightAfterAMoveSeesTheCharacterWhereItNowIs) {
    Ground();
    auto* a = Character("A", {0, 0, 0});
    Character("B", {4, 0, 0});
    Step(2);
    // A miss comes back as an empty string, so hits and misses can be compared in the same way.
    // The rays run level at y = 0.6, half way up the characters, and never touch the ground plane.
    auto hitAt = [](Vec3 from, Vec3 dir) -> std::string {
        mg::RaycastHit hit;
        return mg::Physics::Raycast(from, dir, hit, 30) ? hit.gameObject->name : "";
    };
    ASSERT_EQ(hitAt({-3, 0.6f, 0}, {1, 0, 0}), "A");  // the rays of this step are now set up
    // Moves between rays of one step: each ray sees the character where it stands at that moment.
    a->Move({0, 0, 3});
    // With A moved to z = 3 the ray along z = 0 has a free path to B at x = 4. The check at z = 3
    // then shows that A was really moved and not merely dropped from the ray data.
    EXPECT_EQ(hitAt({-3, 0.6f, 0}, {1, 0, 0}), "B");
    EXPECT_EQ(hitAt({-3, 0.6f, 3}, {1, 0, 0}), "A");
    a->Move({0, 0, 3});
    EXPECT_EQ(hitAt({-3, 0.6f, 3}, {1, 0, 0}), "");
    EXPECT_EQ(hitAt({-3, 0.6f, 6}, {1, 0, 0}), "A");
    // Far beyond where anything stood when the step began.
    a->gameObject()->SetPosition({0, 0, 40});
    // Move starts from the object's current position, including one just set by code, so the
    // character ends at 40 + 0.1 = 40.1. No step runs in between; the ray data has to follow the
    // move itself.
    a->Move({0, 0, 0.1f});
    EXPECT_EQ(hitAt({-3, 0.6f, 40.1f}, {1, 0, 0}), "A");
    EXPECT_EQ(hitAt({-3, 0.6f, 6}, {1, 0, 0}), "");
}

// ---------------------------------------------------------------- rigid bodies

mg::GameObject* BodyBox(mg::GameObject* go, const std::string& constraints) {
    // The box keeps its default edge of 1, so a body resting on the ground has its centre at y =
    // 0.5.
    go->AddComponent<mg::BoxCollider>();
    go->AddComponent<mg::Rigidbody>()->SetConstraintsName(constraints);
    return go;
}

TEST_F(Physics, FrozenBodyStaysStillUnderGravityAndCollisionsUntilReleased) {
    Ground();
    const mg::Quat turned = mg::Quat::Euler(0, 30, 0);
    auto* frozen = Spawn("Frozen", {0, 2, 0}, [&](mg::GameObject* go) {
        go->localRotation = turned;
        BodyBox(go, "freezeAll");
    });
    auto* hammer = Spawn("Hammer", {0.2f, 4, 0}, [](mg::GameObject* go) { BodyBox(go, "none"); });
    auto* faller = Spawn("Faller", {3, 2, 0}, [](mg::GameObject* go) { BodyBox(go, "none"); });
    // This is 100 × 0.02 = 2 s. The hammer ends on the frozen box, whose top is at 2.5, so its
    // centre rests at 3.0; the faller ends at 0.5.
    Step(100);
    ExpectNear(frozen->position(), {0, 2, 0}, 1e-5f);
    const mg::Quat q = frozen->rotation();
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1 instead of the four components one by one.
    EXPECT_NEAR(std::fabs(q.x * turned.x + q.y * turned.y + q.z * turned.z + q.w * turned.w), 1, 1e-6f);
    EXPECT_NEAR(faller->position().y, 0.5f, 0.05f);  // resting on the ground
    EXPECT_NEAR(hammer->position().y, 3.0f, 0.05f);  // resting on the frozen box

    // The field is changed on a live body without rejoining the world, so the system has to notice
    // the new value by itself. The box then drops from 2 to 0.5.
    frozen->GetComponent<mg::Rigidbody>()->constraints = mg::RigidbodyConstraints::None;
    Step(100);
    EXPECT_NEAR(frozen->position().y, 0.5f, 0.05f);
}

TEST_F(Physics, MovePositionTakesEffectAtTheNextStepAndCodeMovesTeleport) {
    Ground();
    auto* frozen = Spawn("Frozen", {0, 2, 0}, [](mg::GameObject* go) { BodyBox(go, "freezeAll"); });
    auto* rb = frozen->GetComponent<mg::Rigidbody>();
    rb->MovePosition({1, 2, 3});
    // Exact equality: until a step runs, the request must leave the transform untouched, even for
    // a body that is frozen and so can be moved just by request or by code.
    ExpectNear(frozen->position(), {0, 2, 0}, 0);
    Step();
    ExpectNear(frozen->position(), {1, 2, 3}, 1e-5f);
    // Further steps show that the target is applied once and that the freeze then holds the body
    // at its new place.
    Step(5);
    ExpectNear(frozen->position(), {1, 2, 3}, 1e-5f);

    auto* faller = Spawn("Faller", {5, 0.5f, 0}, [](mg::GameObject* go) { BodyBox(go, "none"); });
    Step(10);
    faller->SetPosition({5, 6, 0});  // as the console's `set /Faller.position` does
    // One step of 0.02 s from rest covers just a few millimetres at ordinary gravity. A height
    // between 5.9 and 6 therefore shows both that the body was not pulled back to its old place at
    // 0.5 and that it falls from the new one.
    Step();
    EXPECT_LT(faller->position().y, 6.0f);
    EXPECT_GT(faller->position().y, 5.9f);
}

// ---------------------------------------------------------------- the character controller

TEST_F(Physics, CharacterSlidesAlongAWallItWalksInto) {
    Ground();
    Box("Wall", {0, 1, 1.1f}, {20, 2, 0.2f});  // its face at z = 1
    auto* cc = Character("Mouse", {0, 0, 0});
    Step(3);
    // Twenty moves without a step in between, so each has to resolve its own collisions. Along x
    // they add up to 2.0. Along z the seventh reaches 0.7, where the radius of 0.3 meets the
    // wall's face at 1, and the blocked part of each later move must not eat into the x part.
    for (int i = 0; i < 20; ++i) cc->Move({0.1f, 0, 0.1f});
    Vec3 p = cc->gameObject()->position();
    EXPECT_GT(p.x, 1.9f);  // kept going along the wall
    EXPECT_LE(p.z, 0.7f + 1e-3f);
    EXPECT_GT(p.z, 0.6f);
    EXPECT_TRUE(cc->isGrounded());
    // The flags are a bit set, so the side bit is tested on its own and other bits may be set
    // beside it.
    EXPECT_NE(cc->collisionFlags() & mg::CollisionSides, 0);
}

// A ramp rising along +z from the origin at `degrees`, 10 long and 4 wide.
void Ramp(mg::GameObject* go, float degrees) {
    // The factor turns degrees into radians. At 20 degrees the far end is about 3.64 high, at 60
    // degrees about 17.3. The index order is the same as for a flat ground, so the surface faces
    // up.
    float rise = 10 * std::tan(degrees * 0.0174533f);
    auto* m = go->AddComponent<mg::MeshCollider>();
    m->vertices = {{-2, 0, 0}, {2, 0, 0}, {2, rise, 10}, {-2, rise, 10}};
    m->indices = {0, 2, 1, 0, 3, 2};
}

TEST_F(Physics, CharacterStaysGroundedOnGentleSlopesAndSlidesOffSteepOnes) {
    Ground();
    Spawn("Gentle", {0, 0, 0}, [](mg::GameObject* go) { Ramp(go, 20); });
    Spawn("Steep", {10, 0, 0}, [](mg::GameObject* go) { Ramp(go, 60); });
    const float t20 = std::tan(20 * 0.0174533f), t60 = std::tan(60 * 0.0174533f);
    // A round foot on a slope touches beside its lowest point, so the feet hover above the surface
    // by r / cos(angle) - r: about 0.02 at 20 degrees and 0.3 at 60. The start heights of 0.05 and
    // 0.4 leave a small gap in both cases, so neither character begins inside its ramp.
    auto* up = Character("Up", {0, 3 * t20 + 0.05f, 3});
    auto* steep = Character("SteepMouse", {10, 5 * t60 + 0.4f, 5});
    Step(15);
    EXPECT_TRUE(up->isGrounded());
    EXPECT_NEAR(up->gameObject()->position().z, 3, 0.01f);  // no creeping down a walkable slope
    EXPECT_FALSE(steep->isGrounded());
    EXPECT_LT(steep->gameObject()->position().z, 5 - 0.01f);

    // Walking up and back down, with physics steps in between, it never leaves the ground.
    for (int i = 0; i < 80; ++i) {
        // Forty moves of 0.05 go up from z = 3 to 5 and forty come back. They have no vertical
        // part, so the controller must lift the character going up and keep it on the surface
        // going down. A step follows every second move, so being grounded is checked both straight
        // after a move and after a step.
        up->Move({0, 0, i < 40 ? 0.05f : -0.05f});
        if (i % 2) Step();
        ASSERT_TRUE(up->isGrounded()) << "move " << i;
    }
    Vec3 p = up->gameObject()->position();
    EXPECT_NEAR(p.z, 3, 0.05f);
    EXPECT_NEAR(p.y, 3 * t20, 0.05f);
}

TEST_F(Physics, CharacterFallsWhileInTheAirAndLands) {
    Ground();
    auto* cc = Character("Mouse", {0, 5, 0});
    Step();
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_LT(cc->gameObject()->position().y, 5);
    // Fall speed counts downwards as positive.
    EXPECT_GT(cc->fallSpeed(), 0);
    // The limit of 200 steps, 4 s, ends the loop even if the character never lands; the check
    // below then fails instead of the test hanging.
    int steps = 0;
    while (!cc->isGrounded() && steps < 200) Step(), ++steps;
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->gameObject()->position().y, 0, 0.03f);
    EXPECT_EQ(cc->fallSpeed(), 0);

    // Put down partly inside the ground (a move button's target a little low), it climbs out onto it.
    cc->gameObject()->SetPosition({2, -0.2f, 0});
    Step();
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->gameObject()->position().y, 0, 0.03f);
}

TEST_F(Physics, CharacterClimbsStepsUpToItsStepOffset) {
    struct Case {
        float height;
        bool climbs;
    };
    for (Case c : {Case{0.15f, true}, Case{0.4f, false}}) {
        SCOPED_TRACE(c.height);
        engine.NewScene("Physics");
        Ground();
        // Placed at half its height so that its underside lies on the ground and its top at the
        // given height. With a step offset of 0.2, the height 0.15 is within reach and 0.4 is not.
        Box("Step", {0, c.height / 2, 2}, {4, c.height, 2});  // from z = 1 to 3
        auto* cc = Character("Mouse", {0, 0, 0});
        Step(2);
        // The moves add up to 2, enough to get on top of the low step, and the physics step after
        // each lets gravity settle the character. Against the high one it stops at 1 - 0.3 = 0.7
        // with its feet on the ground.
        for (int i = 0; i < 40; ++i) {
            cc->Move({0, 0, 0.05f});
            Step();
        }
        Vec3 p = cc->gameObject()->position();
        if (c.climbs) {
            EXPECT_GT(p.z, 1.5f);
            EXPECT_NEAR(p.y, c.height, 0.03f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            EXPECT_LT(p.z, 0.7f + 1e-3f);
            EXPECT_NEAR(p.y, 0, 0.03f);
        }
    }
}

TEST_F(Physics, DisabledCharacterNeitherMovesNorBlocks) {
    Ground();
    auto* walker = Character("Walker", {0, 0, 0});
    auto* still = Character("Still", {0, 0, 2});
    auto* floater = Character("Floater", {5, 3, 0});
    Step(3);
    // After three steps the floater is still in the air, so it is switched off in mid-fall and has
    // to hang exactly where it is.
    still->SetEnabled(false);
    floater->SetEnabled(false);
    const Vec3 stillAt = still->gameObject()->position(), floaterAt = floater->gameObject()->position();
    EXPECT_EQ(still->Move({1, 0, 0}), mg::CollisionNone);
    Step(10);
    ExpectNear(still->gameObject()->position(), stillAt, 0);
    ExpectNear(floater->gameObject()->position(), floaterAt, 0);  // gravity leaves it alone too

    mg::RaycastHit hit;
    ASSERT_TRUE(mg::Physics::Raycast({0, 5, 2}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject->name, "Ground");
    for (int i = 0; i < 30; ++i) walker->Move({0, 0, 0.1f});
    // Thirty moves of 0.1 give the full 3, straight through the place at z = 2 where the disabled
    // character stands.
    EXPECT_NEAR(walker->gameObject()->position().z, 3, 1e-3f);

    // Switched back on, it blocks again.
    still->SetEnabled(true);
    for (int i = 0; i < 30; ++i) walker->Move({0, 0, -0.1f});
    // Coming back from z = 3, the walker stops when the two radii touch: 2 + 0.3 + 0.3 = 2.6.
    EXPECT_GT(walker->gameObject()->position().z, 2.6f - 1e-3f);
    ASSERT_TRUE(mg::Physics::Raycast({0, 5, 2}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject, still->gameObject());
}

TEST_F(Physics, DisabledCharacterKeepsItsTriggerOverlapUntilMovedOut) {
    Ground();
    Box("Cave", {0, 0.5f, 0}, {2, 1, 2}, true);
    auto* cc = Character("Mouse", {0, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"Cave enter Mouse", "Mouse enter Cave", "Cave stay Mouse", "Mouse stay Cave"}));
    // Unlike disabling an ordinary collider, which ends its overlaps with an exit, switching off a
    // controller leaves it in the trigger checks: the stay lines go on for both sides.
    cc->SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), (Lines{"Cave stay Mouse", "Mouse stay Cave"}));
    cc->gameObject()->SetPosition({5, 0, 0});  // a move button takes it away
    // The disabled character's place is still followed, so a move by code ends the overlap, and
    // both sides hear of it because both are still in the world.
    Step();
    EXPECT_EQ(Take(), (Lines{"Cave exit Mouse", "Mouse exit Cave"}));
}

TEST_F(Physics, JoystickWalksAndTurnsItsTargetsCharacter) {
    Ground();
    auto* cc = Character("Player", {0, 0, 0});
    mg::Joystick* stick = nullptr;
    Spawn("Stick", {}, [&](mg::GameObject* go) {
        stick = go->AddComponent<mg::Joystick>();
        stick->target = cc->gameObject();
        stick->verticalSpeed = 5;
        stick->horizontalSpeed = 90;
    });
    Step(2);
    engine.input.SetAxis("Vertical", 1);
    // Speed 5 with the axis at full for 50 steps of 0.02 s carries the player 5 along its forward
    // direction, +z.
    Step(50);  // 1 s
    ExpectNear(cc->gameObject()->position(), {0, 0, 5}, 0.03f);

    engine.input.SetAxis("Vertical", 0);
    engine.input.SetAxis("Horizontal", 0.5f);
    // Half deflection at 90 degrees per second for 1 s turns it by 45 degrees.
    Step(50);
    EXPECT_NEAR(cc->gameObject()->rotation().EulerAngles().y, 45, 0.1f);

    // A deactivated stick or a switched-off character stays put.
    engine.input.SetAxis("Vertical", 1);
    const Vec3 at = cc->gameObject()->position();
    // Both axes are non-zero here, so a stick or character that still responded would show up as a
    // change of place or of heading. The stick is deactivated first while the character can move,
    // then the roles are swapped, so each switch is tested alone.
    stick->activated = false;
    Step(10);
    cc->SetEnabled(false);
    stick->activated = true;
    Step(10);
    ExpectNear(cc->gameObject()->position(), at, 1e-4f);
    EXPECT_NEAR(cc->gameObject()->rotation().EulerAngles().y, 45, 0.1f);

    // A stick drives only while it is switched on and its object is active, and again once it is back; a
    // destroyed one never again.
    cc->SetEnabled(true);
    engine.input.SetAxis("Horizontal", 0);
    Step(2);
    // Applies the change first and reads the position afterwards, so just the following 10 steps
    // count. A driven character covers 5 × 0.2 = 1 in that time, far above the threshold of 0.1.
    auto moved = [&](const std::function<void()>& change) {
        change();
        const Vec3 before = cc->gameObject()->position();
        Step(10);
        return Distance(cc->gameObject()->position(), before) > 0.1f;
    };
    // With no change made the character must move, otherwise the false results below would prove
    // nothing.
    EXPECT_TRUE(moved([] {}));
    EXPECT_FALSE(moved([&] { stick->SetEnabled(false); }));
    EXPECT_TRUE(moved([&] { stick->SetEnabled(true); }));
    EXPECT_FALSE(moved([&] { stick->gameObject()->SetActive(false); }));
    EXPECT_TRUE(moved([&] { stick->gameObject()->SetActive(true); }));
    // Has to stay last, since the stick pointer is no longer valid after this.
    EXPECT_FALSE(moved([&] { engine.DestroyImmediate(stick->gameObject()); }));
}

// ---------------------------------------------------------------- level geometry

TEST_F(Physics, StaticCollidersGiveTheirTrianglesToTheNavigationMesh) {
    auto* ground = Spawn("Ground", {1, 0, 2}, [](mg::GameObject* go) {
        go->localScale = {2, 1, 1};
        go->AddComponent<mg::MeshCollider>()->mesh = "plane 4x2";
    });
    auto* rock = Box("Rock", {0, 1, 0}, {2, 2, 2});
    auto* fog = Box("Fog", {}, {1, 1, 1}, true);
    auto* crate = Spawn("Crate", {}, [](mg::GameObject* go) { BodyBox(go, "none"); });

    mg::TriangleSoup soup;
    ground->GetComponent<mg::MeshCollider>()->AppendTriangles(soup);
    ASSERT_EQ(soup.indices.size(), 6u);
    // One area value per triangle: 1 for the two of the ground mesh, against 0 for the twelve of
    // the box further down.
    EXPECT_EQ(soup.areas, (std::vector<std::uint8_t>{1, 1}));
    for (Vec3 v : soup.vertices) {
        // Object scale and position are both applied: the plane's half width of 2 is doubled to 4
        // around x = 1, giving -3 and 5, and its half depth of 1 around z = 2 gives 1 and 3.
        EXPECT_TRUE(v.x == -3 || v.x == 5) << v.x;
        EXPECT_TRUE(v.z == 1 || v.z == 3) << v.z;
    }
    // The argument is an offset into the index list, not a triangle number, so the second triangle
    // is 3.
    auto faceNormal = [&](std::size_t t) {
        Vec3 a = soup.vertices[soup.indices[t]], b = soup.vertices[soup.indices[t + 1]],
             c = soup.vertices[soup.indices[t + 2]];
        return Cross(b - a, c - a).Normalized();
    };
    EXPECT_GT(faceNormal(0).y, 0.99f);
    EXPECT_GT(faceNormal(3).y, 0.99f);

    soup = {};
    rock->GetComponent<mg::BoxCollider>()->AppendTriangles(soup);
    // Six faces of two triangles each, three indices per triangle.
    ASSERT_EQ(soup.indices.size(), 36u);
    EXPECT_EQ(soup.areas, std::vector<std::uint8_t>(12, 0));
    for (std::size_t t = 0; t < soup.indices.size(); t += 3) {
        Vec3 mid = (soup.vertices[soup.indices[t]] + soup.vertices[soup.indices[t + 1]] +
                    soup.vertices[soup.indices[t + 2]]) / 3.0f;
        // The vector from the box's centre at (0, 1, 0) to the middle of a triangle points
        // outwards, so a positive dot product means the winding faces out.
        EXPECT_GT(Dot(faceNormal(t), mid - Vec3{0, 1, 0}), 0) << "triangle " << t / 3 << " faces inwards";
    }

    soup = {};
    // A trigger and a collider with a Rigidbody add nothing, so the same soup can take both calls
    // and must still be empty.
    fog->GetComponent<mg::BoxCollider>()->AppendTriangles(soup);
    crate->GetComponent<mg::BoxCollider>()->AppendTriangles(soup);
    EXPECT_TRUE(soup.indices.empty());
}

TEST_F(Physics, BrokenMeshIsReportedAndLeftOut) {
    auto* go = Spawn("Ground", {}, [](mg::GameObject* o) {
        auto* m = o->AddComponent<mg::MeshCollider>();
        m->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}};
        // Three vertices allow the indices 0 to 2, so 3 is out of range. The whole mesh is refused
        // with one warning, for rays and for the navigation triangles alike.
        m->indices = {0, 1, 3};
    });
    EXPECT_EQ(engine.journal.Count("log.warning"), 1u);
    EXPECT_FALSE(mg::Physics::Raycast({0, 1, 0}, {0, -1, 0}));
    mg::TriangleSoup soup;
    go->GetComponent<mg::MeshCollider>()->AppendTriangles(soup);
    EXPECT_TRUE(soup.indices.empty());
}

// ---------------------------------------------------------------- values the library cannot take

// Each case spoils one value of a solid "Thing" in front of a ray, then mends it: while spoiled the thing is out of
// the world (rays pass) with one error naming it and the value; mended, it is back.
TEST_F(Physics, UnsoundValuesKeepAnObjectOutOfTheWorldUntilMended) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    using Change = std::function<void(mg::GameObject*)>;
    auto box = [](mg::GameObject* go) { go->AddComponent<mg::BoxCollider>(); };
    auto body = [](mg::GameObject* go) {
        go->AddComponent<mg::BoxCollider>();
        go->AddComponent<mg::Rigidbody>()->isKinematic = true;
    };
    auto character = [](mg::GameObject* go) {
        auto* cc = go->AddComponent<mg::CharacterController>();
        cc->radius = 0.5f;
        cc->height = 2;
    };
    auto mesh = [](mg::GameObject* go) {
        auto* m = go->AddComponent<mg::MeshCollider>();
        // By its winding this triangle faces +z, the way the test ray travels, so the ray meets it
        // from behind and a hit is still expected.
        m->vertices = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
        m->indices = {0, 1, 2};
    };
    auto vertex = [](float v) {
        // The value is captured by copy because the returned function runs long after this call
        // has ended.
        return [v](mg::GameObject* go) {
            auto* m = go->GetComponent<mg::MeshCollider>();
            m->vertices[2].y = v;
            m->SetEnabled(false);  // a mesh is read when it joins
            m->SetEnabled(true);
        };
    };
    struct Case {
        const char* name;
        std::function<void(mg::GameObject*)> build;
        Change spoil, mend;
        const char* error;  // found in the error
    };
    // Huge but finite values are refused just like infinities and NaN. The expected texts carry
    // the number as it is printed, such as 1e+38, and some stop after the first component because
    // that is enough to identify the value.
    const std::vector<Case> cases = {
        {"placed far out", box, [](mg::GameObject* go) { go->SetPosition({0, 1e38f, 0}); },
         [](mg::GameObject* go) { go->SetPosition({}); }, "position (0, 1e+38, 0)"},
        {"turned by nothing", box, [&](mg::GameObject* go) { go->SetRotation({nan, 0, 0, 1}); },
         [](mg::GameObject* go) { go->SetRotation({}); }, "rotation (nan"},
        {"scaled beyond reason", box, [](mg::GameObject* go) { go->localScale = {1e7f, 1, 1}; },
         [](mg::GameObject* go) { go->localScale = {1, 1, 1}; }, "scale (1e+07, 1, 1)"},
        {"box centre", box, [&](mg::GameObject* go) { go->GetComponent<mg::BoxCollider>()->center = {nan, nan, nan}; },
         [](mg::GameObject* go) { go->GetComponent<mg::BoxCollider>()->center = {}; }, "BoxCollider center (nan"},
        {"box size", box, [&](mg::GameObject* go) { go->GetComponent<mg::BoxCollider>()->size = {1, inf, 1}; },
         [](mg::GameObject* go) { go->GetComponent<mg::BoxCollider>()->size = {1, 1, 1}; },
         "BoxCollider size (1, inf, 1)"},
        {"character centre", character,
         [&](mg::GameObject* go) { go->GetComponent<mg::CharacterController>()->center = {inf, 0, 0}; },
         [](mg::GameObject* go) { go->GetComponent<mg::CharacterController>()->center = {}; },
         "CharacterController center (inf, 0, 0)"},
        {"body mass", body, [&](mg::GameObject* go) { go->GetComponent<mg::Rigidbody>()->mass = inf; },
         [](mg::GameObject* go) { go->GetComponent<mg::Rigidbody>()->mass = 1; }, "Rigidbody mass inf"},
        {"mesh vertex", mesh, vertex(nan), vertex(1), "MeshCollider vertices[2] (0, nan, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.NewScene("Physics");
        auto* thing = Spawn("Thing", {}, c.build);
        auto hits = [] {
            mg::RaycastHit hit;
            return mg::Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit) && hit.gameObject->name == "Thing";
        };
        Step();
        ASSERT_TRUE(hits());
        // The journal belongs to the engine and keeps its entries across scenes, so each case
        // counts from where the previous one ended.
        const std::size_t errorsBefore = engine.journal.Count("log.error");
        c.spoil(thing);
        // Three steps with the bad value still in place, and exactly one more error: the complaint
        // is made once, not on every step.
        Step(3);
        EXPECT_FALSE(hits());
        ASSERT_EQ(engine.journal.Count("log.error"), errorsBefore + 1);
        const std::string& error = engine.journal.entries().back().detail;
        EXPECT_NE(error.find("\"Thing\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        c.mend(thing);
        Step();
        EXPECT_TRUE(hits());
        // The repair itself must pass without another error.
        EXPECT_EQ(engine.journal.Count("log.error"), errorsBefore + 1);
    }
}

TEST_F(Physics, UnsoundMovesAndVelocitiesAreIgnoredWithAnError) {
    Ground();
    auto* cc = Character("Mouse", {0, 0, 0});
    mg::Rigidbody* rb = nullptr;
    Spawn("Ball", {3, 1, 0}, [&](mg::GameObject* go) {
        go->AddComponent<mg::SphereCollider>();
        rb = go->AddComponent<mg::Rigidbody>();
        // With gravity off the ball hangs at y = 1 with zero velocity, so a change there could
        // come just from the calls below.
        rb->useGravity = false;
    });
    Step(20);  // settled on the ground
    const Vec3 mouseAt = cc->gameObject()->position(), ballAt = rb->position();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(cc->Move({inf, 0, 0}), mg::CollisionNone);
    cc->Move({0, 0, 2e6f});
    rb->MovePosition({0, std::numeric_limits<float>::quiet_NaN(), 0});
    rb->SetVelocity({0, -1e9f, 0});
    Step(2);
    // One error for each of the four refused calls. The move by 2e6 and the velocity of -1e9 are
    // finite but too large, so the check covers size as well as infinities and NaN.
    EXPECT_EQ(engine.journal.Count("log.error"), 4u);
    ExpectNear(cc->gameObject()->position(), mouseAt, 1e-3f);
    ExpectNear(rb->position(), ballAt, 1e-3f);
    ExpectNear(rb->velocity(), {}, 1e-3f);
    // Sound ones still work.
    cc->Move({0, 0, 1});
    EXPECT_NEAR(cc->gameObject()->position().z, mouseAt.z + 1, 1e-3f);
}

// ---------------------------------------------------------------- many colliders on one object

TEST_F(Physics, AddingCollidersBuildsEachShapeOnceBeforeTheWorldIsUsed) {
    // A wall of 2,000 boxes on one object, five times over, each box added to a live object one by one.
    constexpr int kBoxes = 2000, kWalls = 5;
    for (int w = 0; w < kWalls; ++w) {
        auto* wall = engine.CreateObject("Wall" + std::to_string(w));
        wall->localPosition = {0, 0, 10.0f * w};
        for (int i = 0; i < kBoxes; ++i) {
            auto* b = wall->AddComponent<mg::BoxCollider>();
            // The integer division lays the boxes out as 20 rows of 100, so box 357 is centred at
            // (57, 3).
            b->center = {static_cast<float>(i % 100), static_cast<float>(i / 100), 0};
        }
    }
    Step();
    EXPECT_EQ(physics->colliderCount(), static_cast<std::size_t>(kBoxes * kWalls));
    // One build for each box, 10,000 in total. Rebuilding every box of a wall on each addition
    // would take 2000 × 2001 / 2, about two million, for a single wall.
    EXPECT_EQ(physics->shapesBuilt(), static_cast<std::size_t>(kBoxes * kWalls));
    mg::RaycastHit hit;
    ASSERT_TRUE(mg::Physics::Raycast({57, 3, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject->name, "Wall0");
    // Taking them away again costs no rebuilds either.
    for (int w = 0; w < kWalls; ++w) engine.FindByName("Wall" + std::to_string(w))->SetActive(false);
    // The five deactivations take all colliders out, and the build count must stay where it was
    // even though each object loses its boxes one after another.
    Step();
    EXPECT_EQ(physics->colliderCount(), 0u);
    EXPECT_EQ(physics->shapesBuilt(), static_cast<std::size_t>(kBoxes * kWalls));
}

}  // namespace
