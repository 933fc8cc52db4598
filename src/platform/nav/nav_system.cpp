#include "platform/nav/nav_system.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/geometry.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_internal.h"
#include "platform/number_text.h"
#include "platform/scene.h"

namespace mg {

namespace {

constexpr float kMaxStep = 0.05f;       // a long frame is walked in steps no longer than this
constexpr float kArrive = 0.05f;        // closer than this to the end of its path an agent has arrived
constexpr float kMoved = 1e-3f;         // an object further than this from where its agent put it was moved by code
constexpr float kFullReplanAfter = 1.0f;  // a target followed by sliding the path's end is planned afresh this often
constexpr int kCorridorPolys = 255;     // the crowd keeps 256 polygons of an agent's path
constexpr int kExtendWhenLeft = 16;     // an unfinished path is extended when this few polygons are left

float Wrap180(float deg) {
    deg = std::fmod(deg + 180.0f, 360.0f);
    if (deg < 0) deg += 360.0f;
    return deg - 180.0f;
}

}  // namespace

struct NavSystem::Crowd {
    dtCrowd* crowd = nullptr;
    int capacity = 0;
    float maxRadius = 0;
    std::vector<int> masks;  // query filter number -> area mask (16 bits)

    Crowd() = default;
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;
    ~Crowd() { dtFreeCrowd(crowd); }

    // The crowd's query filter for an area mask; the crowd has 16, shared by the agents that use the same mask.
    int Filter(int areaMask) {
        const int m = areaMask & 0xffff;
        for (std::size_t i = 0; i < masks.size(); ++i)
            if (masks[i] == m) return static_cast<int>(i);
        if (masks.size() >= static_cast<std::size_t>(DT_CROWD_MAX_QUERY_FILTER_TYPE)) return 0;
        masks.push_back(m);
        nav::SetMask(*crowd->getEditableFilter(static_cast<int>(masks.size() - 1)), m);
        return static_cast<int>(masks.size() - 1);
    }
};

// ---------------------------------------------------------------- scene settings

void NavMeshConfig::Describe(TypeBuilder<NavMeshConfig>& t) {
    t.field("agentRadius", &NavMeshConfig::agentRadius)
        .field("agentHeight", &NavMeshConfig::agentHeight)
        .field("agentClimb", &NavMeshConfig::agentClimb)
        .field("agentSlope", &NavMeshConfig::agentSlope)
        .field("cellSize", &NavMeshConfig::cellSize)
        .field("cellHeight", &NavMeshConfig::cellHeight);
}

NavMeshBuildSettings NavMeshConfig::Settings() const {
    NavMeshBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentClimb = agentClimb;
    s.agentSlope = agentSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    return s;
}

// ---------------------------------------------------------------- the system

NavSystem::NavSystem() = default;

NavSystem::~NavSystem() {
    for (auto* a : agents_) {
        a->system_ = nullptr;
        a->slot_ = -1;
        a->hasPath_ = false;
    }
}

void NavSystem::SceneLoaded(Engine&, Scene& scene) { BuildFromScene(scene); }

void NavSystem::BuildFromScene(Scene& scene) {
    TriangleSoup soup;
    NavMeshBuildSettings settings = defaultSettings;
    bool configured = false;
    scene.ForEachObject([&](GameObject* o) {
        if (!o->activeInHierarchy()) return true;
        for (auto& c : o->components()) {
            if (!c->enabled()) continue;
            if (auto* g = dynamic_cast<const StaticGeometrySource*>(c.get())) g->AppendTriangles(soup);
            if (auto* cfg = dynamic_cast<const NavMeshConfig*>(c.get()); cfg && !configured) {
                settings = cfg->Settings();
                configured = true;
            }
        }
        return true;
    });
    auto mesh = NavMesh::Build(soup, settings);
    if (!mesh->buildError().empty())
        if (Engine* e = Engine::CurrentOrNull())
            e->device.Log(LogLevel::Error, "scene \"" + scene.name + "\": no navigation mesh: " + mesh->buildError());
    Install(std::move(mesh), &scene);
}

void NavSystem::SetMesh(std::unique_ptr<NavMesh> mesh) { Install(std::move(mesh), nullptr); }

void NavSystem::Install(std::unique_ptr<NavMesh> mesh, const Scene* scene) {
    mesh_ = std::move(mesh);
    meshScene_ = scene;
    RebuildCrowd();
}

// While a scene loads, its agents wake before its mesh is built: they must not be put on the mesh of the scene
// before it. Objects kept across loads walk whatever mesh there is.
bool NavSystem::Serves(const NavMeshAgent& a) const {
    const GameObject* go = a.gameObject();
    const Engine* engine = go->engine();
    return !meshScene_ || go->scene() == meshScene_ || !engine || go->scene() != engine->activeScene();
}

void NavSystem::RebuildCrowd() {
    struct Was {
        NavMeshAgent* agent;
        bool hadPath;
    };
    std::vector<Was> was;
    for (auto* a : agents_) {
        was.push_back({a, a->hasPath_});
        a->slot_ = -1;
        a->hasPath_ = false;
    }
    crowd_.reset();
    if (!mesh_ || mesh_->empty()) return;
    auto c = std::make_unique<Crowd>();
    c->capacity = 64;
    while (c->capacity < static_cast<int>(agents_.size()) + 16) c->capacity *= 2;
    c->maxRadius = mesh_->settings().agentRadius;
    for (auto* a : agents_) c->maxRadius = std::max(c->maxRadius, RadiusOf(*a));
    c->crowd = dtAllocCrowd();
    if (!c->crowd || !c->crowd->init(c->capacity, c->maxRadius, mesh_->impl().mesh)) return;
    // Steering round other agents, from cheap to thorough: avoidance qualities 1 to 4.
    static const unsigned char kQuality[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int q = 0; q < 4; ++q) {
        dtObstacleAvoidanceParams p = *c->crowd->getObstacleAvoidanceParams(0);
        p.adaptiveDivs = kQuality[q][0];
        p.adaptiveRings = kQuality[q][1];
        p.adaptiveDepth = kQuality[q][2];
        c->crowd->setObstacleAvoidanceParams(q, &p);
    }
    c->masks.push_back(0xffff);
    nav::SetMask(*c->crowd->getEditableFilter(0), kNavAllAreas);
    crowd_ = std::move(c);
    for (auto& w : was)
        if (Seat(*w.agent, w.agent->gameObject()->position()) && w.hadPath) Plan(*w.agent, w.agent->destination_);
}

float NavSystem::RadiusOf(NavMeshAgent& a) const {
    float r = a.radius >= 0.05f ? a.radius : 0.05f;  // NaN too
    const float most = mesh_ ? mesh_->largestAgentRadius() : r;
    if (!(r > most)) return r;
    if (a.warnedRadius_ != a.radius) {
        a.warnedRadius_ = a.radius;
        if (Engine* e = a.gameObject()->engine())
            e->device.Log(LogLevel::Warning, "NavMeshAgent on '" + a.gameObject()->name + "': radius " +
                                                 FormatFloat(a.radius) + " is wider than the navigation mesh; it walks as " +
                                                 FormatFloat(most));
    }
    return most;
}

namespace {
dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, float radius, int filter) {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof(p));
    p.radius = radius;
    p.height = std::max(0.1f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = std::max(0.0f, a.speed);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (a.avoidanceQuality > 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(a.avoidanceQuality, 1, 4) - 1);
    p.queryFilterType = static_cast<unsigned char>(filter);
    p.userData = const_cast<NavMeshAgent*>(&a);
    return p;
}
}  // namespace

bool NavSystem::Seat(NavMeshAgent& a, Vec3 position) {
    if (!crowd_ || !Serves(a)) return false;
    const int filter = crowd_->Filter(a.areaMask);
    float half[3], pt[3];
    mesh_->impl().PlacementExtents(half);
    dtPolyRef ref = mesh_->impl().Nearest(position, half, *crowd_->crowd->getFilter(filter), pt);
    if (!ref) return false;
    dtCrowdAgentParams p = ParamsOf(a, RadiusOf(a), filter);
    int slot = crowd_->crowd->addAgent(pt, &p);
    if (slot < 0) return false;
    if (crowd_->crowd->getAgent(slot)->state == DT_CROWDAGENT_STATE_INVALID) {
        crowd_->crowd->removeAgent(slot);
        return false;
    }
    a.slot_ = slot;
    a.velocity_ = {};
    GameObject* go = a.gameObject();
    go->SetPosition(nav::FromDt(crowd_->crowd->getAgent(slot)->npos));
    a.lastPosition_ = go->position();
    return true;
}

void NavSystem::Unseat(NavMeshAgent& a) {
    if (crowd_ && a.slot_ >= 0) crowd_->crowd->removeAgent(a.slot_);
    a.slot_ = -1;
    a.hasPath_ = false;
    a.unfinished_ = false;
    a.velocity_ = {};
}

void NavSystem::AddAgent(NavMeshAgent& a) {
    agents_.push_back(&a);
    a.slot_ = -1;
    a.hasPath_ = false;
    if (!mesh_ || mesh_->empty()) return;
    if (!crowd_ || static_cast<int>(agents_.size()) > crowd_->capacity || RadiusOf(a) > crowd_->maxRadius)
        RebuildCrowd();
    else
        Seat(a, a.gameObject()->position());
}

void NavSystem::RemoveAgent(NavMeshAgent& a) {
    Unseat(a);
    a.status_ = NavPathStatus::Invalid;
    a.remaining_ = 0;
    auto it = std::find(agents_.begin(), agents_.end(), &a);
    if (it != agents_.end()) agents_.erase(it);
}

void NavSystem::Follow(NavMeshAgent& a) {
    if (a.slot_ < 0) return;
    GameObject* go = a.gameObject();
    Vec3 p = go->position();
    if (Distance(p, a.lastPosition_) <= kMoved) return;
    dtCrowdAgent* ag = crowd_->crowd->getEditableAgent(a.slot_);
    const dtQueryFilter* filter = crowd_->crowd->getFilter(ag->params.queryFilterType);
    Vec3 d = p - a.lastPosition_;
    // A short move slides the agent over the mesh (stopping at walls) and keeps its path and speed.
    if (std::sqrt(d.x * d.x + d.z * d.z) <= std::max(a.radius, 0.5f) &&
        std::fabs(d.y) <= mesh_->settings().agentHeight) {
        float np[3];
        nav::ToDt(p, np);
        if (ag->corridor.movePosition(np, mesh_->impl().query, filter)) {
            dtVcopy(ag->npos, ag->corridor.getPos());
            go->SetPosition(nav::FromDt(ag->npos));
            a.lastPosition_ = go->position();
            return;
        }
    }
    // A long one puts the agent back on the mesh where the object now is and plans again.
    const bool hadPath = a.hasPath_;
    crowd_->crowd->removeAgent(a.slot_);
    a.slot_ = -1;
    a.hasPath_ = false;
    if (Seat(a, p) && hadPath) Plan(a, a.destination_);
}

bool NavSystem::Plan(NavMeshAgent& a, Vec3 target) {
    dtCrowd& crowd = *crowd_->crowd;
    dtNavMeshQuery* query = mesh_->impl().query;
    const int filterIndex = crowd_->Filter(a.areaMask);
    dtCrowdAgentParams params = crowd.getAgent(a.slot_)->params;
    params.queryFilterType = static_cast<unsigned char>(filterIndex);
    crowd.updateAgentParameters(a.slot_, &params);
    dtCrowdAgent* ag = crowd.getEditableAgent(a.slot_);
    const dtQueryFilter* filter = crowd.getFilter(filterIndex);

    float half[3], end[3];
    mesh_->impl().PlacementExtents(half);
    dtPolyRef endRef = mesh_->impl().Nearest(target, half, *filter, end);
    if (!endRef) return false;

    // A target that keeps moving a little (a chase) slides the end of the path along the mesh instead of
    // planning the whole path again every frame.
    const bool followOn = a.hasPath_ && !a.unfinished_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
                          a.replanTimer_ < kFullReplanAfter && a.status_ == NavPathStatus::Complete;
    if (followOn && endRef == a.endRef_ && dtVdist(end, ag->corridor.getTarget()) < 1e-4f) {
        a.destination_ = target;
        return true;
    }
    if (followOn && dtVdist2D(end, ag->corridor.getTarget()) <= std::max(1.0f, 2.0f * a.radius) &&
        ag->corridor.moveTargetPosition(end, query, filter) && ag->corridor.getLastPoly() == endRef) {
        dtPolyRef path[kCorridorPolys];
        const int n = std::min(ag->corridor.getPathCount(), kCorridorPolys);
        std::copy(ag->corridor.getPath(), ag->corridor.getPath() + n, path);
        ag->corridor.setCorridor(end, path, n);
        ag->targetRef = endRef;
        dtVcopy(ag->targetPos, end);
        a.endRef_ = endRef;
        a.destination_ = target;
        a.pathEnd_ = nav::FromDt(end);
        return true;
    }

    dtPolyRef path[kCorridorPolys];
    int n = 0;
    dtStatus st = query->findPath(ag->corridor.getFirstPoly(), endRef, ag->npos, end, filter, path, &n, kCorridorPolys);
    if (dtStatusFailed(st) || n == 0) return false;
    const bool reached = path[n - 1] == endRef;
    // Short of the end because the path is longer than the crowd keeps, or because the end cannot be reached.
    const bool unfinished = !reached && (st & (DT_BUFFER_TOO_SMALL | DT_OUT_OF_NODES)) != 0;
    float stop[3];
    dtVcopy(stop, end);
    if (!reached) query->closestPointOnPoly(path[n - 1], end, stop, nullptr);
    ag->corridor.setCorridor(stop, path, n);
    // The crowd is told the path is all there is, so it does not plan on its own; an unfinished path is
    // extended here as the agent nears its end.
    ag->targetRef = path[n - 1];
    dtVcopy(ag->targetPos, stop);
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->partial = !reached;

    a.destination_ = target;
    a.pathEnd_ = nav::FromDt(stop);
    a.endRef_ = path[n - 1];
    a.status_ = reached || unfinished ? NavPathStatus::Complete : NavPathStatus::Partial;
    a.unfinished_ = unfinished;
    a.hasPath_ = true;
    a.replanTimer_ = 0;
    a.remaining_ = dtVdist(ag->npos, stop);  // until the first step measures it along the path
    return true;
}

bool NavSystem::SetDestination(NavMeshAgent& a, Vec3 target) {
    if (!crowd_) return false;
    Follow(a);
    if (a.slot_ < 0 && !Seat(a, a.gameObject()->position())) return false;
    return Plan(a, target);
}

void NavSystem::ResetPath(NavMeshAgent& a) {
    if (crowd_ && a.slot_ >= 0) crowd_->crowd->resetMoveTarget(a.slot_);
    a.hasPath_ = false;
    a.unfinished_ = false;
    a.remaining_ = 0;
}

bool NavSystem::Warp(NavMeshAgent& a, Vec3 position) {
    if (!crowd_ || !Serves(a)) return false;
    const dtQueryFilter* filter = crowd_->crowd->getFilter(crowd_->Filter(a.areaMask));
    float half[3], pt[3];
    mesh_->impl().PlacementExtents(half);
    if (!mesh_->impl().Nearest(position, half, *filter, pt)) return false;
    Unseat(a);
    a.remaining_ = 0;
    return Seat(a, nav::FromDt(pt));
}

void NavSystem::Prepare(NavMeshAgent& a, float) {
    Follow(a);
    if (a.slot_ < 0 && !Seat(a, a.gameObject()->position())) return;
    const dtCrowdAgent* ag = crowd_->crowd->getAgent(a.slot_);
    dtCrowdAgentParams p = ParamsOf(a, RadiusOf(a), ag->params.queryFilterType);
    if (a.stopped_ || (a.hasPath_ && !a.unfinished_ && a.remaining_ <= std::max(a.stoppingDistance, kArrive))) {
        p.maxSpeed = 0;  // held, or told to go where it already is
    } else if (a.autoBraking && a.hasPath_ && !a.unfinished_) {
        // Slow down in time to stop at the end: the speed from which the agent can brake over what is left.
        float left = std::max(0.0f, a.remaining_ - a.stoppingDistance) + kArrive;
        p.maxSpeed = std::min(p.maxSpeed, std::sqrt(2.0f * p.maxAcceleration * left));
    }
    crowd_->crowd->updateAgentParameters(a.slot_, &p);
}

void NavSystem::Collect(NavMeshAgent& a, float dt) {
    const dtCrowdAgent* ag = crowd_->crowd->getAgent(a.slot_);
    GameObject* go = a.gameObject();
    go->SetPosition(nav::FromDt(ag->npos));
    a.lastPosition_ = go->position();
    a.velocity_ = nav::FromDt(ag->vel);

    const float flat = std::sqrt(a.velocity_.x * a.velocity_.x + a.velocity_.z * a.velocity_.z);
    if (a.updateRotation && flat > 0.1f) {
        Vec3 f = go->forward();
        float now = std::atan2(f.x, f.z) * 57.29578f;
        float want = std::atan2(a.velocity_.x, a.velocity_.z) * 57.29578f;
        float step = std::max(0.0f, a.angularSpeed) * dt;
        go->SetRotation(Quat::Euler(0, now + std::clamp(Wrap180(want - now), -step, step), 0));
    }

    if (!a.hasPath_) return;
    a.replanTimer_ += dt;
    if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED || ag->targetState == DT_CROWDAGENT_TARGET_NONE) {
        a.hasPath_ = false;
        a.unfinished_ = false;
        return;
    }
    // What is left: through the next corners, then straight on to the end of the path.
    float left = 0;
    const float* from = ag->npos;
    bool atEnd = false;
    for (int i = 0; i < ag->ncorners; ++i) {
        left += dtVdist(from, &ag->cornerVerts[3 * i]);
        from = &ag->cornerVerts[3 * i];
        atEnd = (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
    }
    if (!atEnd) {
        float end[3];
        nav::ToDt(a.pathEnd_, end);
        left += dtVdist(from, end);
    }
    a.remaining_ = left;
    if (a.unfinished_) {
        if (ag->corridor.getPathCount() <= kExtendWhenLeft) Plan(a, a.destination_);
        return;
    }
    if (atEnd && left <= std::max(a.stoppingDistance, kArrive)) {
        crowd_->crowd->resetMoveTarget(a.slot_);
        a.hasPath_ = false;
    }
}

void NavSystem::LateFrame(Engine&, float dt) {
    if (!crowd_ || agents_.empty() || !(dt > 0)) return;
    bool rebuild = static_cast<int>(agents_.size()) > crowd_->capacity;
    for (auto* a : agents_) rebuild = rebuild || RadiusOf(*a) > crowd_->maxRadius;
    if (rebuild) RebuildCrowd();
    if (!crowd_) return;
    // Like the fixed steps, at most 60 crowd steps a frame: a frame longer than that (a huge time scale) drops the
    // rest of its time instead of stepping the crowd millions of times.
    constexpr double kMaxSteps = 60;
    const double wanted = std::ceil(static_cast<double>(dt) / kMaxStep - 1e-4);
    const int steps = wanted >= kMaxSteps ? static_cast<int>(kMaxSteps) : std::max(1, static_cast<int>(wanted));
    const float h = wanted >= kMaxSteps ? kMaxStep : dt / static_cast<float>(steps);
    for (int s = 0; s < steps; ++s) {
        for (auto* a : agents_) Prepare(*a, h);
        crowd_->crowd->update(h, nullptr);
        for (auto* a : agents_)
            if (a->slot_ >= 0) Collect(*a, h);
    }
}

}  // namespace mg
