// The engine's navigation system: builds the navigation mesh of each loaded scene from its static geometry and
// moves the scene's agents every frame, after the late updates.
//
// At a scene load it gathers the triangles of every enabled StaticGeometrySource on the scene's active objects
// (geometry added later is not walked) and builds with the settings of the scene's first NavMeshConfig, or the
// system's defaults without one.
#pragma once

#include <memory>
#include <vector>

#include "platform/behaviour.h"
#include "platform/engine.h"
#include "platform/nav/nav_mesh.h"

namespace mg {

class NavMeshAgent;

// The build settings of a scene's navigation mesh, on any object of the scene.
class NavMeshConfig : public Behaviour {
public:
    static void Describe(TypeBuilder<NavMeshConfig>& t);
    NavMeshBuildSettings Settings() const;

    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    float cellSize = 0.25f;
    float cellHeight = 0.2f;
};

class NavSystem : public EngineSystem {
public:
    NavSystem();
    ~NavSystem() override;

    static NavSystem* Of(const Engine& engine) { return engine.system<NavSystem>(); }

    void SceneLoaded(Engine& engine, Scene& scene) override;
    void LateFrame(Engine& engine, float dt) override;

    // What a scene load does: gathers the scene's geometry and builds its mesh.
    void BuildFromScene(Scene& scene);
    // Replaces the mesh (null removes it), for agents of any scene; agents are put back on it where they stand.
    void SetMesh(std::unique_ptr<NavMesh> mesh);
    NavMesh* mesh() const { return mesh_.get(); }
    NavMeshBuildSettings defaultSettings;

    std::size_t agentCount() const { return agents_.size(); }

    // Used by NavMeshAgent.
    void AddAgent(NavMeshAgent& a);
    void RemoveAgent(NavMeshAgent& a);
    bool SetDestination(NavMeshAgent& a, Vec3 target);
    void ResetPath(NavMeshAgent& a);
    bool Warp(NavMeshAgent& a, Vec3 position);

    struct Crowd;

private:
    void Install(std::unique_ptr<NavMesh> mesh, const Scene* scene);
    bool Serves(const NavMeshAgent& a) const;
    // The agent's radius as the crowd takes it: at most what the mesh can hold (a warning says when it is cut).
    float RadiusOf(NavMeshAgent& a) const;
    void RebuildCrowd();
    bool Seat(NavMeshAgent& a, Vec3 position);
    void Unseat(NavMeshAgent& a);
    void Follow(NavMeshAgent& a);  // takes in a move of the agent's object made by code
    bool Plan(NavMeshAgent& a, Vec3 target);
    void Prepare(NavMeshAgent& a, float dt);
    void Collect(NavMeshAgent& a, float dt);

    std::unique_ptr<NavMesh> mesh_;
    const Scene* meshScene_ = nullptr;  // the scene the mesh was built for (null: any)
    std::unique_ptr<Crowd> crowd_;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace mg
