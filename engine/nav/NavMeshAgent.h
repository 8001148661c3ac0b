// A walker on the navigation mesh: given a destination it plans a path corridor over the mesh and walks the
// corridor's corners at its speed, speeding up and braking by its acceleration and turning to face where it
// goes. A rebuilt mesh makes it plan again from where it stands, so a walk goes on across rebuilds.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class dtPathCorridor;

namespace engine {

class NavMeshSurface;

class NavMeshAgent final : public Behaviour {
public:
    enum class PathStatus { Complete, Partial, Invalid };

    NavMeshAgent();
    ~NavMeshAgent() override;

    // Set in content; speed may change at any time.
    float speed = 3.5f;           // world units per second
    float acceleration = 8.0f;    // world units per second squared
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    bool autoBraking = true;

    // Plans a walk to the mesh point nearest `target`. Only an enabled agent takes a destination.
    bool SetDestination(const Vector3& target);
    // The destination as the mesh has it: the nearest mesh point to the one asked for (that point itself
    // while no mesh is there to take it to).
    Vector3 destination() const { return destination_; }
    // A destination no walk can reach gives a partial path to the nearest reachable point, reported once.
    PathStatus pathStatus() const { return status_; }
    bool hasPath() const { return walking_; }
    Vector3 velocity() const { return velocity_; }
    // Along the rest of the path.
    float remainingDistance() const;

    void OnDisable() override;

private:
    static constexpr int kMaxCorners = 8;

    void Update() override;
    void Plan();
    bool RefreshCorners();
    void EndWalk();
    // The start a re-plan can take from the end of the last path without asking the mesh; false when it
    // must ask.
    bool StandsOnLastPath(const Vector3& position, std::uint64_t& polygon, Vector3& nearest) const;
    // Turns toward the direction by this frame's share of the angular speed: true when it left a new
    // rotation in turned_.
    bool Turn(const Quaternion& facing, const Vector3& direction, float deltaTime);

    std::unique_ptr<dtPathCorridor> corridor_;
    const NavMeshSurface* surface_ = nullptr;
    // The surface and mesh the corridor's polygons belong to.
    const NavMeshSurface* corridorSurface_ = nullptr;
    std::uint64_t corridorGeneration_ = 0;
    std::uint64_t generation_ = 0;
    Vector3 requested_;
    Vector3 destination_;
    PathStatus status_ = PathStatus::Invalid;
    bool wantsPath_ = false;  // a destination is set and not yet reached, nor given up by a stop
    bool walking_ = false;    // a planned path is being walked
    bool reported_ = false;
    std::array<Vector3, kMaxCorners> corners_{};
    int cornerCount_ = 0;
    int nextCorner_ = 0;
    bool cornersReachEnd_ = false;
    float currentSpeed_ = 0.0f;
    Vector3 velocity_;
    float yaw_ = 0.0f;
    float wantedYaw_ = 0.0f;
    Vector3 headingOf_;
    Quaternion turned_{0.0f, 0.0f, 0.0f, 0.0f};  // the rotation this agent set last; none yet
    bool facesHeading_ = false;                   // yaw_ is within a hundredth of a degree of wantedYaw_
};

}  // namespace engine
