// The navigation mesh and its agents: building from level geometry, nearest-point sampling, walking paths round
// obstacles, arriving, avoiding one another, and agents switched off or moved by code.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_system.h"
#include "platform/nav/nav_types.h"

namespace {

using mg::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

void AddQuad(mg::TriangleSoup& s, float x0, float z0, float x1, float z1, float y, std::uint8_t area = 1) {
    const int b = static_cast<int>(s.vertices.size());
    s.vertices.insert(s.vertices.end(), {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}});
    s.indices.insert(s.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    s.areas.insert(s.areas.end(), {area, area});
}

// A closed box; its top is walkable only when given an area.
void AddBox(mg::TriangleSoup& s, Vec3 lo, Vec3 hi, std::uint8_t topArea = 0) {
    const int b = static_cast<int>(s.vertices.size());
    for (int i = 0; i < 8; ++i)
        s.vertices.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    const int faces[6][4] = {{0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (int f = 0; f < 6; ++f) {
        const int* q = faces[f];
        s.indices.insert(s.indices.end(), {b + q[0], b + q[1], b + q[2], b + q[0], b + q[2], b + q[3]});
        const std::uint8_t area = f == 1 ? topArea : 0;
        s.areas.insert(s.areas.end(), {area, area});
    }
}

// 20 x 20 ground centred on the origin with a 2 x 2 hole at (-5, 5), a 4 x 4 box at (5, 5) and a wall along
// x = 0 from z = -10 to z = 4 (paths from left to right go round its north end).
mg::TriangleSoup Level() {
    mg::TriangleSoup s;
    AddQuad(s, -10, -10, 10, 4, 0);
    AddQuad(s, -10, 4, -6, 10, 0);
    AddQuad(s, -4, 4, 10, 10, 0);
    AddQuad(s, -6, 6, -4, 10, 0);
    AddBox(s, {3, 0, 3}, {7, 2, 7});
    AddBox(s, {-0.5f, 0, -10}, {0.5f, 2, 4});
    return s;
}

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A level's static geometry as a component, the way the physics module's static colliders provide theirs:
// triangles set in code, or from scene data a flat ground of half size `half` round the object.
class TestGeometry : public mg::Behaviour, public mg::StaticGeometrySource {
public:
    static void Describe(mg::TypeBuilder<TestGeometry>& t) { t.field("half", &TestGeometry::half); }
    void AppendTriangles(mg::TriangleSoup& out) const override {
        const int base = static_cast<int>(out.vertices.size());
        out.vertices.insert(out.vertices.end(), soup.vertices.begin(), soup.vertices.end());
        for (int i : soup.indices) out.indices.push_back(base + i);
        out.areas.insert(out.areas.end(), soup.areas.begin(), soup.areas.end());
        Vec3 c = gameObject()->position();
        if (half.x > 0) AddQuad(out, c.x - half.x, c.z - half.z, c.x + half.x, c.z + half.z, c.y);
    }
    mg::TriangleSoup soup;
    Vec3 half;
};

class NavTest : public ::testing::Test {
protected:
    void SetUp() override {
        mg::RegisterNavTypes();
        mg::Registry::Get().Register<TestGeometry>("NavTestGround");
        engine.AddSystem(std::make_unique<mg::NavSystem>());
        nav = mg::NavSystem::Of(engine);
        engine.NewScene("Nav");
    }

    void Load(mg::TriangleSoup soup) {
        engine.CreateObject("Level")->AddComponent<TestGeometry>()->soup = std::move(soup);
        nav->BuildFromScene(*engine.activeScene());
        ASSERT_NE(nav->mesh(), nullptr);
        ASSERT_FALSE(nav->mesh()->empty());
    }

    mg::NavMeshAgent* Agent(Vec3 at, const std::string& name = "Agent") {
        mg::GameObject* go = engine.CreateObject(name);
        go->SetPosition(at);
        return go->AddComponent<mg::NavMeshAgent>();
    }

    // Runs frames until `done` holds or the time is up; false on time-out.
    bool RunUntil(const std::function<bool()>& done, float seconds, const std::function<void()>& each = {}) {
        for (float t = 0; t < seconds; t += kFrame) {
            engine.Frame(kFrame);
            if (each) each();
            if (done()) return true;
        }
        return false;
    }

    mg::Engine engine;
    mg::NavSystem* nav = nullptr;
};

// ---------------------------------------------------------------- building and sampling

TEST(NavMeshBuild, WalkableGroundKeepsClearOfObstaclesHolesAndEdges) {
    mg::NavMeshBuildSettings settings;
    settings.tileSize = 32;  // several tiles, so the pieces must join up
    auto mesh = mg::NavMesh::Build(Level(), settings);
    ASSERT_FALSE(mesh->empty());
    EXPECT_GT(mesh->tileCount(), 1);

    mg::NavMeshHit hit;
    // Open ground: the point itself, on the surface.
    ASSERT_TRUE(mesh->Sample({-7, 0.5f, -7}, hit, 2, mg::kNavAllAreas));
    EXPECT_NEAR(hit.position.x, -7, 0.05f);
    EXPECT_NEAR(hit.position.y, 0, 0.15f);
    EXPECT_NEAR(hit.distance, 0.5f, 0.15f);
    // The middle of the box, of the hole and of the wall lies its half width plus the agent radius from the nearest
    // walkable point.
    struct Case {
        const char* what;
        Vec3 at;
        float clear;
    } cases[] = {{"box", {5, 0, 5}, 2.5f}, {"hole", {-5, 0, 5}, 1.5f}, {"wall", {0, 0, -5}, 1.0f}};
    for (const Case& c : cases) {
        ASSERT_TRUE(mesh->Sample(c.at, hit, 10, mg::kNavAllAreas)) << c.what;
        EXPECT_GE(Flat(hit.position, c.at), c.clear - 0.3f) << c.what;
        EXPECT_LE(Flat(hit.position, c.at), c.clear + 0.4f) << c.what;
    }
    // A path from one side of the wall to the other goes round its end.
    mg::NavMeshPath path;
    ASSERT_TRUE(mesh->FindPath({-5, 0, -5}, {5, 0, -5}, mg::kNavAllAreas, path));
    EXPECT_EQ(path.status, mg::NavPathStatus::Complete);
    EXPECT_GT(path.Length(), 2 * std::hypot(5.0f, 9.0f) - 0.5f);
    for (Vec3 c : path.corners) EXPECT_FALSE(std::fabs(c.x) < 0.5f && c.z < 4.0f) << c.x << "," << c.z;
}

TEST(NavMeshBuild, NothingWalkableGivesAnEmptyMesh) {
    mg::TriangleSoup steep;  // a wall face, and a floor with no walkable area
    steep.vertices = {{0, 0, 0}, {0, 5, 0}, {5, 5, 0}, {0, 0, 1}, {0, 0, 6}, {5, 0, 6}};
    steep.indices = {0, 1, 2, 3, 4, 5};
    steep.areas = {1, 0};
    for (const mg::TriangleSoup& s : {mg::TriangleSoup{}, steep}) {
        auto mesh = mg::NavMesh::Build(s);
        EXPECT_TRUE(mesh->empty());
        mg::NavMeshHit hit;
        EXPECT_FALSE(mesh->Sample({1, 0, 3}, hit, 100, mg::kNavAllAreas));
        EXPECT_FALSE(hit.hit);
    }
}

TEST(NavMeshBuild, ExtremeSettingsAndGeometryBuildACoarseMeshOrNone) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float cellSize, agentRadius, far;  // `far`: where a second floor lies
        int tileSize;
        bool builds;
    } cases[] = {
        {"non-finite sizes fall back to the usual ones", nan, inf, 0, 64, true},
        {"a cell too fine is the finest there is", 1e-30f, 0.5f, 0, 64, true},
        {"a huge cell, agent and tile cover the level in one voxel", 1e30f, 1e30f, 0, 1 << 30, false},
        {"a floor a million units away needs too many voxels", 0.25f, 0.5f, 1e6f, 64, false},
        {"a floor at the end of the float range is no triangle", 0.25f, 0.5f, 3e38f, 64, true},
    };
    for (const Case& c : cases) {
        mg::TriangleSoup s = Level();
        if (c.far != 0) AddQuad(s, c.far, c.far, c.far + 1, c.far + 1, 0);
        mg::NavMeshBuildSettings settings;
        settings.cellSize = c.cellSize;
        settings.agentRadius = c.agentRadius;
        settings.tileSize = c.tileSize;
        auto mesh = mg::NavMesh::Build(s, settings);
        EXPECT_EQ(!mesh->empty(), c.builds) << c.what;
    }
}

TEST(NavMeshSample, NearestPointWithinDistanceAndAreaMask) {
    // Two areas side by side: area 1 for x < 0, area 2 for x > 0, on a 20 x 10 strip.
    mg::TriangleSoup s;
    AddQuad(s, -10, -5, 0, 5, 0, 1);
    AddQuad(s, 0, -5, 10, 5, 0, 2);
    auto mesh = mg::NavMesh::Build(s);
    ASSERT_FALSE(mesh->empty());

    struct Case {
        const char* what;
        Vec3 source;
        float maxDistance;
        int mask;
        bool hit;
        float distance;  // expected when hit, within a voxel or so
        int hitMask;
    } cases[] = {
        {"on area 1", {-5, 0, 0}, 1, mg::kNavAllAreas, true, 0, 1},
        {"above area 2", {5, 3, 0}, 4, mg::kNavAllAreas, true, 3, 2},
        {"area 2 only", {5, 0, 0}, 1, mg::NavAreaMask(2), true, 0, 2},
        {"beyond the edge", {-5, 0, 8}, 5, mg::kNavAllAreas, true, 3.5f, 1},  // the mesh keeps 0.5 from edges
        {"first area from the second", {5, 0, 0}, 10, 1, true, 5, 1},
        {"too far above", {5, 3, 0}, 2.5f, mg::kNavAllAreas, false, 0, 0},
        {"too far out", {-5, 0, 8}, 3, mg::kNavAllAreas, false, 0, 0},
        {"wrong area", {5, 0, 0}, 4, 1, false, 0, 0},
        {"area that does not exist", {5, 0, 0}, 50, mg::NavAreaMask(3), false, 0, 0},
        {"empty mask", {5, 0, 0}, 50, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        mg::NavMeshHit hit;
        EXPECT_EQ(mesh->Sample(c.source, hit, c.maxDistance, c.mask), c.hit) << c.what;
        EXPECT_EQ(hit.hit, c.hit) << c.what;
        if (!c.hit) continue;
        EXPECT_NEAR(hit.distance, c.distance, 0.35f) << c.what;
        EXPECT_NEAR(Distance(hit.position, c.source), hit.distance, 1e-3f) << c.what;
        EXPECT_EQ(hit.mask, c.hitMask) << c.what;
    }
}

// ---------------------------------------------------------------- the scene's mesh

TEST_F(NavTest, SceneMeshComesFromEnabledGeometryOnActiveObjectsAndServesStaticQueries) {
    mg::TriangleSoup ground;
    AddQuad(ground, -10, -10, 10, 10, 0);
    engine.CreateObject("Ground")->AddComponent<TestGeometry>()->soup = ground;
    // A box that is switched off, and one on an inactive object: neither blocks.
    mg::TriangleSoup box;
    AddBox(box, {-2, 0, -2}, {2, 2, 2});
    engine.CreateObject("Off")->AddComponent<TestGeometry>()->soup = box;
    engine.FindByName("Off")->GetComponent<TestGeometry>()->SetEnabled(false);
    mg::GameObject* hidden = engine.CreateObject("Hidden");
    hidden->AddComponent<TestGeometry>()->soup = box;
    hidden->SetActive(false);
    // The scene's settings: a wide agent keeps further from the edges.
    auto* config = engine.CreateObject("Settings")->AddComponent<mg::NavMeshConfig>();
    config->agentRadius = 1.5f;

    mg::NavMeshHit hit;
    EXPECT_FALSE(mg::NavMesh::SamplePosition({0, 0, 0}, hit, 5, mg::kNavAllAreas));  // nothing built yet
    nav->SceneLoaded(engine, *engine.activeScene());
    ASSERT_EQ(mg::NavMesh::Current(), nav->mesh());

    ASSERT_TRUE(mg::NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, mg::kNavAllAreas));
    EXPECT_NEAR(hit.distance, 0, 0.1f);
    ASSERT_TRUE(mg::NavMesh::SamplePosition({0, 0, 12}, hit, 10, mg::kNavAllAreas));
    EXPECT_NEAR(hit.position.z, 8.5f, 0.35f);
    mg::NavMeshPath path;
    EXPECT_TRUE(mg::NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, mg::kNavAllAreas, path));
    EXPECT_NEAR(path.Length(), 10, 0.1f);
}

TEST_F(NavTest, LoadingASceneBuildsItsMeshBeforeItsAgentsStep) {
    namespace fs = std::filesystem;
    std::string dir = (fs::temp_directory_path() / ("mg-nav-" + std::to_string(std::random_device{}()) + "-XXXXXX")).string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((fs::path(dir) / rel).parent_path());
        std::ofstream(fs::path(dir) / rel) << text;
    };
    write("build.json", R"({"scenes": [{"name": "A", "file": "scenes/A.json"}, {"name": "B", "file": "scenes/B.json"}]})");
    write("scenes/A.json", R"({"objects": [{"name": "Ground", "components": [{"type": "NavTestGround", "half": [10, 0, 10]}]}]})");
    // B's ground starts where A's ends; its rat stands on B's ground near A's edge.
    write("scenes/B.json", R"({"objects": [
        {"name": "Ground", "transform": {"position": [15, 0, 0]},
         "components": [{"type": "NavTestGround", "half": [6, 0, 10]}]},
        {"name": "Rat", "transform": {"position": [11, 0, 0]}, "components": [{"type": "NavMeshAgent", "speed": 2}]}]})");
    mg::DataError err;
    ASSERT_TRUE(engine.assets.Load(dir, err)) << err.Message();
    ASSERT_TRUE(engine.LoadSceneNow(0, err)) << err.Message();
    mg::NavMeshHit hit;
    EXPECT_TRUE(mg::NavMesh::SamplePosition({-5, 0, 0}, hit, 0.5f, mg::kNavAllAreas));

    ASSERT_TRUE(engine.LoadSceneNow(1, err)) << err.Message();
    EXPECT_FALSE(mg::NavMesh::SamplePosition({-5, 0, 0}, hit, 0.5f, mg::kNavAllAreas));
    auto* rat = engine.FindByName("Rat")->GetComponent<mg::NavMeshAgent>();
    EXPECT_TRUE(rat->isOnNavMesh());
    EXPECT_EQ(rat->speed, 2);
    EXPECT_LT(Flat(rat->gameObject()->position(), {11, 0, 0}), 0.01f);  // not pulled onto A's old mesh
    ASSERT_TRUE(rat->SetDestination({18, 0, 0}));
    EXPECT_TRUE(RunUntil([&] { return !rat->hasPath(); }, 10));
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// ---------------------------------------------------------------- agents

TEST_F(NavTest, AgentWalksRoundTheWallAndStopsWithinStoppingDistance) {
    Load(Level());
    mg::NavMeshAgent* agent = Agent({-5, 0, -5});
    agent->stoppingDistance = 1.0f;
    agent->angularSpeed = 360;
    const Vec3 target{5, 0, -5};
    ASSERT_TRUE(agent->SetDestination(target));
    EXPECT_TRUE(agent->hasPath());
    mg::GameObject* go = agent->gameObject();
    engine.Frame(kFrame);
    EXPECT_GT(agent->remainingDistance(), 2 * std::hypot(5.0f, 9.0f) - 1.0f);  // the way round, not through

    bool throughWall = false, facedAway = false;
    float topSpeed = 0;
    ASSERT_TRUE(RunUntil([&] { return !agent->hasPath(); }, 20, [&] {
        Vec3 p = go->position();
        throughWall = throughWall || (std::fabs(p.x) < 0.5f && p.z < 4.0f);
        Vec3 v = agent->velocity();
        topSpeed = std::max(topSpeed, v.Length());
        if (v.Length() > 2.0f && Dot(go->forward(), v.Normalized()) < 0.5f) facedAway = true;
    }));
    EXPECT_FALSE(throughWall);
    EXPECT_FALSE(facedAway);
    EXPECT_NEAR(topSpeed, agent->speed, 0.2f);
    // It stops on its own: within the stopping distance, and not short of it by much.
    EXPECT_LE(Flat(go->position(), target), 1.0f + 0.05f);
    EXPECT_GE(Flat(go->position(), target), 0.5f);
    EXPECT_EQ(agent->remainingDistance(), 0);
    // It comes to rest, and stays, even told again and again to go where it already is (as a chasing creature is).
    Vec3 stoppedAt = go->position();
    RunUntil([] { return false; }, 0.5f);
    EXPECT_LT(Distance(go->position(), stoppedAt), 0.1f);
    EXPECT_LT(agent->velocity().Length(), 0.01f);
    stoppedAt = go->position();
    RunUntil([] { return false; }, 2.0f, [&] { agent->SetDestination(target); });
    EXPECT_LT(Distance(go->position(), stoppedAt), 0.01f);
}

TEST_F(NavTest, UnreachableDestinations) {
    mg::TriangleSoup s;
    AddQuad(s, -10, -5, 0, 5, 0);
    AddQuad(s, 4, -5, 14, 5, 0);  // an island across a 4-unit gap
    Load(s);
    mg::NavMeshAgent* agent = Agent({-5, 0, 0});

    // Nowhere near the mesh: refused; the agent has no path and stays.
    EXPECT_FALSE(agent->SetDestination({-5, 0, 40}));
    EXPECT_FALSE(agent->SetDestination({-5, 30, 0}));
    EXPECT_FALSE(agent->hasPath());
    RunUntil([] { return false; }, 0.5f);
    EXPECT_LT(Flat(agent->gameObject()->position(), {-5, 0, 0}), 0.01f);

    // On the island: a partial path to the nearest reachable point, the near edge of the gap.
    ASSERT_TRUE(agent->SetDestination({9, 0, 0}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), mg::NavPathStatus::Partial);
    EXPECT_NEAR(agent->pathEnd().x, -0.5f, 0.35f);
    ASSERT_TRUE(RunUntil([&] { return !agent->hasPath(); }, 10));
    EXPECT_NEAR(agent->gameObject()->position().x, -0.5f, 0.35f);
}

TEST_F(NavTest, CrossingAgentsSteerRoundEachOther) {
    mg::TriangleSoup s;
    AddQuad(s, -10, -10, 10, 10, 0);
    Load(s);
    // Head-on along one line, and at right angles through one point.
    struct Case {
        const char* what;
        Vec3 a, b;
    } cases[] = {{"head-on", {-6, 0, 0}, {6, 0, 0}}, {"crossing", {-6, 0, 0}, {0, 0, -6}}};
    for (const Case& c : cases) {
        mg::NavMeshAgent* a = Agent(c.a, "A");
        mg::NavMeshAgent* b = Agent(c.b, "B");
        const Vec3 aGoal = c.a * -1.0f, bGoal = c.b * -1.0f;
        ASSERT_TRUE(a->SetDestination(aGoal));
        ASSERT_TRUE(b->SetDestination(bGoal));
        float closest = 1e9f;
        EXPECT_TRUE(RunUntil([&] { return !a->hasPath() && !b->hasPath(); }, 15, [&] {
            closest = std::min(closest, Flat(a->gameObject()->position(), b->gameObject()->position()));
        })) << c.what;
        EXPECT_GE(closest, a->radius + b->radius) << c.what;  // they never touch
        EXPECT_LT(Flat(a->gameObject()->position(), aGoal), 0.2f) << c.what;
        EXPECT_LT(Flat(b->gameObject()->position(), bGoal), 0.2f) << c.what;
        engine.DestroyImmediate(a->gameObject());
        engine.DestroyImmediate(b->gameObject());
    }
}

TEST_F(NavTest, HeldAgentsDoNotMove) {
    mg::TriangleSoup s;
    AddQuad(s, -10, -10, 10, 10, 0);
    Load(s);
    struct Case {
        const char* what;
        std::function<void(mg::NavMeshAgent&, bool)> hold;
        bool keepsPath;
    } cases[] = {
        {"disabled", [](mg::NavMeshAgent& a, bool on) { a.SetEnabled(!on); }, false},
        {"inactive object", [](mg::NavMeshAgent& a, bool on) { a.gameObject()->SetActive(!on); }, false},
        {"stopped", [](mg::NavMeshAgent& a, bool on) { a.SetStopped(on); }, true},
    };
    for (const Case& c : cases) {
        mg::NavMeshAgent* agent = Agent({-5, 0, 0});
        agent->acceleration = 1000;  // so a stopped agent halts at once
        mg::GameObject* go = agent->gameObject();
        ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
        RunUntil([] { return false; }, 0.5f);
        c.hold(*agent, true);
        engine.Frame(kFrame);
        const Vec3 heldAt = go->position();
        RunUntil([] { return false; }, 1.0f);
        EXPECT_LT(Distance(go->position(), heldAt), 0.01f) << c.what;
        EXPECT_EQ(agent->hasPath(), c.keepsPath) << c.what;
        // Released, it walks again (given a destination again if it forgot its path).
        c.hold(*agent, false);
        if (!c.keepsPath) {
            EXPECT_TRUE(agent->SetDestination({5, 0, 0})) << c.what;
        }
        EXPECT_TRUE(RunUntil([&] { return !agent->hasPath(); }, 10)) << c.what;
        EXPECT_LT(Flat(go->position(), {5, 0, 0}), 0.2f) << c.what;
        engine.DestroyImmediate(go);
    }
}

TEST_F(NavTest, AgentMovedByCodeTakesItsNewPlace) {
    Load(Level());
    mg::NavMeshAgent* agent = Agent({-5, 0.6f, -5});  // a little above the ground: put on it
    mg::GameObject* go = agent->gameObject();
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(go->position().y, 0, 0.15f);
    const Vec3 target{5, 0, -5};
    ASSERT_TRUE(agent->SetDestination(target));
    RunUntil([] { return false; }, 0.5f);

    // Teleported across the wall: it carries on from there, straight to the target.
    go->SetPosition({5, 0, -2});
    engine.Frame(kFrame);
    EXPECT_LT(Flat(go->position(), {5, 0, -2}), 0.2f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LT(agent->remainingDistance(), 3.5f);
    ASSERT_TRUE(RunUntil([&] { return !agent->hasPath(); }, 5));
    EXPECT_LT(Flat(go->position(), target), 0.2f);

    // Put inside the box: it stands at the box's edge, on the mesh.
    go->SetPosition({5, 0, 6.5f});
    engine.Frame(kFrame);
    EXPECT_NEAR(go->position().z, 7.5f, 0.3f);
    // Nudged towards the wall: it slides, and stops at the wall rather than go into it.
    ASSERT_TRUE(agent->Warp({-2, 0, -5}));
    go->Translate({0.4f, 0, 0});
    engine.Frame(kFrame);
    EXPECT_NEAR(go->position().x, -1.6f, 0.02f);
    for (int i = 0; i < 3; ++i) {
        go->Translate({0.4f, 0, 0});
        engine.Frame(kFrame);
    }
    EXPECT_NEAR(go->position().x, -1.0f, 0.3f);
    EXPECT_LT(go->position().x, -0.5f);

    // Put off the mesh altogether: it is off until moved back.
    go->SetPosition({40, 0, 40});
    engine.Frame(kFrame);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination(target));
    EXPECT_EQ(go->position(), (Vec3{40, 0, 40}));
    go->SetPosition({-5, 0, -5});
    engine.Frame(kFrame);
    EXPECT_TRUE(agent->isOnNavMesh());

    // Warp: to the mesh point nearest, forgetting the path; not off the mesh.
    ASSERT_TRUE(agent->SetDestination(target));
    EXPECT_TRUE(agent->Warp({-8, 1, 8}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(Flat(go->position(), {-8, 0, 8}), 0.01f);
    EXPECT_FALSE(agent->Warp({40, 0, 40}));
    EXPECT_LT(Flat(go->position(), {-8, 0, 8}), 0.01f);
}

TEST_F(NavTest, PathLongerThanTheCrowdKeepsIsExtendedOnTheWay) {
    // A 500-unit strip in tiles 1.6 units long: a path along it crosses more polygons than an agent holds at once.
    mg::TriangleSoup s;
    AddQuad(s, 0, -2, 500, 2, 0);
    mg::NavMeshBuildSettings settings;
    settings.cellSize = 0.1f;
    settings.tileSize = 16;
    nav->SetMesh(mg::NavMesh::Build(s, settings));
    mg::NavMeshAgent* agent = Agent({1, 0, 0});
    agent->speed = 40;
    agent->acceleration = 100;
    ASSERT_TRUE(agent->SetDestination({499, 0, 0}));
    EXPECT_EQ(agent->pathStatus(), mg::NavPathStatus::Complete);
    EXPECT_LT(agent->pathEnd().x, 450);  // for now
    ASSERT_TRUE(RunUntil([&] { return !agent->hasPath(); }, 30));
    EXPECT_LT(Flat(agent->gameObject()->position(), {499, 0, 0}), 0.2f);
}

TEST_F(NavTest, ChasingAMovingTargetKeepsUp) {
    mg::TriangleSoup s;
    AddQuad(s, -20, -20, 20, 20, 0);
    AddBox(s, {-1, 0, -8}, {1, 2, 8});
    Load(s);
    mg::NavMeshAgent* chaser = Agent({-10, 0, 0});
    chaser->speed = 6;
    chaser->stoppingDistance = 1;
    // The quarry circles the box at 3 units per second; the chaser follows it every frame.
    float t = 0;
    auto quarry = [&] { return Vec3{10 * std::cos(t * 0.3f), 0, 10 * std::sin(t * 0.3f)}; };
    bool caught = RunUntil([&] { return Flat(chaser->gameObject()->position(), quarry()) < 1.5f; }, 20, [&] {
        t += kFrame;
        chaser->SetDestination(quarry());
    });
    EXPECT_TRUE(caught);
}

// A radius far wider than the level (from scene data or the console) once made every nearest-polygon search cover a
// box millions of units wide and the frame never ended: the crowd takes it as the widest the mesh holds, and warns.
TEST_F(NavTest, AgentWiderThanTheMeshWalksAsTheWidestItHoldsWithAWarning) {
    Load(Level());
    const float inf = std::numeric_limits<float>::infinity();
    for (float wide : {1e6f, inf}) {
        for (bool fromData : {true, false}) {
            // Set before the agent wakes, as a scene file sets it, or on a walking agent, as the console does.
            engine.journal.Clear();
            mg::GameObject* go = engine.CreateObject("Wide");
            go->SetActive(false);
            go->SetPosition({-5, 0, -5});
            auto* agent = go->AddComponent<mg::NavMeshAgent>();
            if (fromData) agent->radius = wide;
            go->SetActive(true);
            engine.Frame(kFrame);
            agent->radius = wide;
            ASSERT_TRUE(agent->SetDestination({-8, 0, 0})) << wide;
            // It walks (the walls stop so wide a creature a little short) and stays on the mesh.
            EXPECT_TRUE(RunUntil([&] { return Flat(go->position(), {-8, 0, 0}) < 1.5f; }, 10)) << wide;
            EXPECT_TRUE(agent->isOnNavMesh());
            ASSERT_EQ(engine.journal.Count("log.warning"), 1u) << wide;
            for (const auto& e : engine.journal.entries())
                if (e.kind == "log.warning") EXPECT_NE(e.detail.find("wider than the navigation mesh"), std::string::npos);
            engine.DestroyImmediate(go);
        }
    }
}

}  // namespace
