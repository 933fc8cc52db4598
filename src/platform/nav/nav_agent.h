// A creature that walks the navigation mesh. Given a destination it plans a path and, every frame after the
// late updates, moves its object along it (the transform's world position, on the mesh surface) and turns the
// object to face where it is going, steering round other agents. A disabled agent (or one on an inactive object)
// is off the mesh: it does not move, others do not steer round it, and it forgets its path.
//
// If code moves the object (a teleport, a push), the agent takes the new place: a short move slides it over the
// mesh keeping its path, a long one puts it back on the mesh at the nearest point and plans again to the same
// destination. An agent that is not near the mesh (further than about two units) stands still until it is.
#pragma once

#include <cstdint>

#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/nav/nav_mesh.h"

namespace mg {

class NavSystem;

class NavMeshAgent : public Behaviour {
public:
    static void Describe(TypeBuilder<NavMeshAgent>& t);

    float speed = 3.5f;          // top speed, units per second
    float angularSpeed = 120.0f; // turning, degrees per second
    float acceleration = 8.0f;   // units per second per second, speeding up and braking
    float stoppingDistance = 0;  // the agent stops (and its path ends) this close to the end of its path
    float radius = 0.5f;         // for steering round other agents
    float height = 2.0f;
    int areaMask = kNavAllAreas; // the areas its paths may cross (bit area-1), taken when a path is planned
    bool autoBraking = true;     // slow down so as to stop at the end rather than run past it
    bool updateRotation = true;  // turn the object to face its movement
    int avoidanceQuality = 3;    // steering round other agents: 0 none, 1 low .. 4 high (cost grows with it)

    // Plans a path to the point of the mesh nearest to `target` (within about two units across and one agent
    // height up or down). False, leaving the current path as it was, when no such point exists or the agent is
    // not on the mesh. A target cut off from the agent gives a partial path to the reachable point nearest it.
    bool SetDestination(Vec3 target);
    void ResetPath();  // drops the path; the agent brakes to a stop
    // Puts the agent (and its object) at the mesh point nearest to `position` and drops its path. False when
    // there is no mesh there; nothing changes then.
    bool Warp(Vec3 position);

    // True from a successful SetDestination until the agent arrives (within stoppingDistance of the path's end,
    // then it stops on its own), ResetPath, Warp, or the agent is disabled.
    bool hasPath() const { return hasPath_; }
    // Along the path to its end; 0 without a path.
    float remainingDistance() const { return hasPath_ ? remaining_ : 0.0f; }
    NavPathStatus pathStatus() const { return hasPath_ ? status_ : NavPathStatus::Invalid; }
    Vec3 destination() const { return destination_; }  // the last target set (as given)
    Vec3 pathEnd() const { return pathEnd_; }          // where the path ends on the mesh
    // A stopped agent keeps its path but brakes and stands until released.
    bool isStopped() const { return stopped_; }
    void SetStopped(bool on) { stopped_ = on; }
    Vec3 velocity() const { return velocity_; }
    bool isOnNavMesh() const { return slot_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    // Console and scene access to the read-only values goes through these (writes are ignored).
    void SetHasPath(bool on) {
        if (!on) ResetPath();
    }
    void SetRemaining(float) {}
    void SetVelocity(Vec3) {}
    void SetOnNavMesh(bool) {}
    void SetDestinationField(Vec3 t) { SetDestination(t); }

    NavSystem* system_ = nullptr;
    int slot_ = -1;               // the agent's place in the system's crowd; -1 when not on the mesh
    std::uint32_t endRef_ = 0;    // the polygon the path ends on
    Vec3 destination_;
    Vec3 pathEnd_;
    Vec3 lastPosition_;           // where the agent last put its object
    Vec3 velocity_;
    float remaining_ = 0;
    float replanTimer_ = 0;       // time since the path was last planned in full
    float warnedRadius_ = 0;      // the too-wide radius last warned about
    NavPathStatus status_ = NavPathStatus::Invalid;
    bool hasPath_ = false;
    bool unfinished_ = false;     // the path stops short of a far destination and is extended on the way
    bool stopped_ = false;
};

}  // namespace mg
