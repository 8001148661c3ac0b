// Walking is plain arithmetic along the cached corners of the corridor; the mesh is asked again only when a
// walk begins, when the cached corners run out before the path's end, and after a rebuild. That keeps a
// walker's frame to a few dozen instructions.
#include "engine/nav/NavMeshAgent.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr int kMaxPath = 256;
// How far from the mesh a walker or a destination may be and still be taken to its nearest mesh point:
// close by first, which asks about a polygon or two, and only then the wide box.
const Vector3 kNearExtents{1.0f, 2.0f, 1.0f};
const Vector3 kSearchExtents{6.0f, 3.0f, 6.0f};

bool Nearest(const NavMeshSurface& surface, const Vector3& point, std::uint64_t& polygon, Vector3& nearest) {
    return surface.FindNearest(point, kNearExtents, polygon, nearest) ||
           surface.FindNearest(point, kSearchExtents, polygon, nearest);
}

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<dtPathCorridor>()) { corridor_->init(kMaxPath); }

NavMeshAgent::~NavMeshAgent() = default;

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!isActiveAndEnabled()) {
        Log::Error("{}: only an enabled navigation agent can take a destination", Runtime::NameOf(this));
        return false;
    }
    requested_ = target;
    destination_ = target;
    wantsPath_ = true;
    reported_ = false;
    Plan();
    return status_ != PathStatus::Invalid || !walking_;
}

void NavMeshAgent::OnDisable() {
    wantsPath_ = false;
    walking_ = false;
    currentSpeed_ = 0.0f;
    velocity_ = Vector3::zero;
}

void NavMeshAgent::Plan() {
    generation_ = NavMeshSurface::Generation();
    walking_ = false;
    cornerCount_ = nextCorner_ = 0;
    surface_ = nullptr;
    status_ = PathStatus::Invalid;
    destination_ = requested_;

    const Vector3 position = transform()->position();
    std::uint64_t start = 0;
    Vector3 from;
    bool anyMesh = false;
    const std::vector<NavMeshSurface*>& surfaces = NavMeshSurface::Enabled();
    if (StandsOnLastPath(position, start, from)) {
        surface_ = surfaces.front();
        anyMesh = true;
    } else {
        for (const NavMeshSurface* surface : surfaces) {
            anyMesh |= surface->hasMesh();
            if (Nearest(*surface, position, start, from)) {
                surface_ = surface;
                break;
            }
        }
    }
    // With no mesh yet the walk waits for the first build.
    if (!anyMesh) return;
    std::uint64_t end = 0;
    Vector3 to;
    dtPolyRef path[kMaxPath];
    int count = 0;
    dtNavMeshQuery* query = surface_ ? surface_->query() : nullptr;
    if (query && Nearest(*surface_, requested_, end, to)) {
        destination_ = to;
        const float a[3] = {from.x, from.y, from.z};
        const float b[3] = {to.x, to.y, to.z};
        if (dtStatusFailed(query->findPath(static_cast<dtPolyRef>(start), static_cast<dtPolyRef>(end), a, b,
                                           surface_->filter(), path, &count, kMaxPath)))
            count = 0;
    }
    if (count == 0) {
        if (!reported_)
            Log::Warning("{}: no navigation mesh near ({:.2f}, {:.2f}, {:.2f}); it stays where it is",
                         Runtime::NameOf(this), requested_.x, requested_.y, requested_.z);
        reported_ = true;
        return;
    }

    float target[3] = {to.x, to.y, to.z};
    status_ = PathStatus::Complete;
    if (path[count - 1] != static_cast<dtPolyRef>(end)) {
        // Never through a wall: the walk ends where the mesh comes closest to the destination.
        const float wanted[3] = {to.x, to.y, to.z};
        query->closestPointOnPoly(path[count - 1], wanted, target, nullptr);
        status_ = PathStatus::Partial;
        if (!reported_)
            Log::Warning("{}: no walk reaches ({:.2f}, {:.2f}, {:.2f}); it ends at the nearest reachable point "
                         "({:.2f}, {:.2f}, {:.2f})",
                         Runtime::NameOf(this), to.x, to.y, to.z, target[0], target[1], target[2]);
        reported_ = true;
    }
    const float a[3] = {from.x, from.y, from.z};
    corridor_->reset(path[0], a);
    corridor_->setCorridor(target, path, count);
    corridorSurface_ = surface_;
    corridorGeneration_ = generation_;
    walking_ = RefreshCorners();
    if (!walking_) EndWalk();
}

bool NavMeshAgent::StandsOnLastPath(const Vector3& position, std::uint64_t& polygon, Vector3& nearest) const {
    // A walker re-planning at a leg's end mostly stands on one of the last few polygons of its last path.
    // Over one within climbing height, no other polygon of the yard's single-layer mesh is nearer, so the
    // query would pick it and the same point on it; this costs a fraction of the query.
    constexpr int kLooked = 4;
    const std::vector<NavMeshSurface*>& surfaces = NavMeshSurface::Enabled();
    if (!corridorSurface_ || corridorGeneration_ != NavMeshSurface::Generation() || surfaces.empty() ||
        surfaces.front() != corridorSurface_)
        return false;
    const dtNavMeshQuery* query = corridorSurface_->query();
    if (!query) return false;
    const float p[3] = {position.x, position.y, position.z};
    const dtPolyRef* path = corridor_->getPath();
    const int count = corridor_->getPathCount();
    for (int i = count - 1; i >= 0 && i >= count - kLooked; --i) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusFailed(query->getAttachedNavMesh()->getTileAndPolyByRef(path[i], &tile, &poly)) ||
            poly->getType() != DT_POLYTYPE_GROUND)
            return false;
        float verts[DT_VERTS_PER_POLYGON * 3];
        for (int v = 0; v < poly->vertCount; ++v) dtVcopy(verts + v * 3, tile->verts + poly->verts[v] * 3);
        if (!dtPointInPolygon(p, verts, poly->vertCount)) continue;
        float closest[3];
        bool over = false;
        if (dtStatusFailed(query->closestPointOnPoly(path[i], p, closest, &over)) || !over ||
            std::abs(p[1] - closest[1]) > tile->header->walkableClimb)
            return false;
        polygon = path[i];
        nearest = ToVector(closest);
        return true;
    }
    return false;
}

void NavMeshAgent::EndWalk() {
    walking_ = false;
    // Short of an unreachable destination the walk is still under way: a rebuild may open the way to it.
    wantsPath_ = status_ == PathStatus::Partial;
}

bool NavMeshAgent::RefreshCorners() {
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    const int count =
        corridor_->findCorners(verts, flags, polys, kMaxCorners, surface_->query(), surface_->filter());
    for (int i = 0; i < count; ++i) corners_[static_cast<std::size_t>(i)] = ToVector(verts + i * 3);
    cornerCount_ = count;
    nextCorner_ = 0;
    cornersReachEnd_ = count == 0 || (flags[count - 1] & DT_STRAIGHTPATH_END) != 0;
    return count > 0;
}

float NavMeshAgent::remainingDistance() const {
    if (!walking_) return 0.0f;
    Vector3 at = transform()->position();
    float total = 0.0f;
    for (int i = nextCorner_; i < cornerCount_; ++i) {
        total += Vector3::Distance(at, corners_[static_cast<std::size_t>(i)]);
        at = corners_[static_cast<std::size_t>(i)];
    }
    return total;
}

void NavMeshAgent::Update() {
    if (!wantsPath_) return;
    if (generation_ != NavMeshSurface::Generation()) Plan();
    const float dt = Time::deltaTime();
    if (!walking_ || dt <= 0.0f) {
        velocity_ = Vector3::zero;
        return;
    }

    Transform* body = transform();
    const Vector3 start = body->position();
    const Quaternion facing = body->rotation();
    // The way to the next corner serves both the braking and the step's first stretch.
    Vector3 toCorner = corners_[static_cast<std::size_t>(nextCorner_)] - start;
    float distance = std::sqrt(toCorner.SqrMagnitude());
    float desired = speed;
    // Braking only ever starts on the last leg: the legs before it are longer than any braking distance
    // worth the square root.
    if (autoBraking && cornersReachEnd_ && nextCorner_ == cornerCount_ - 1) {
        const float rest = distance - stoppingDistance;
        desired = std::min(desired, std::sqrt(2.0f * acceleration * std::max(rest, 0.0f)));
    }
    currentSpeed_ = currentSpeed_ < desired ? std::min(desired, currentSpeed_ + acceleration * dt) : desired;

    Vector3 position = start;
    Vector3 heading = Vector3::zero;
    float step = currentSpeed_ * dt;
    while (step > 0.0f && walking_) {
        const Vector3 corner = corners_[static_cast<std::size_t>(nextCorner_)];
        if (distance > 1e-6f) heading = toCorner / distance;
        if (distance > step) {
            position = position + heading * step;
            break;
        }
        position = corner;
        step -= distance;
        if (++nextCorner_ >= cornerCount_) {
            bool more = false;
            if (!cornersReachEnd_) {
                // The path goes on past what was cached: move the corridor up and read its next corners.
                const float p[3] = {position.x, position.y, position.z};
                corridor_->movePosition(p, surface_->query(), surface_->filter());
                more = RefreshCorners();
            }
            if (!more) {
                EndWalk();
                break;
            }
        }
        toCorner = corners_[static_cast<std::size_t>(nextCorner_)] - position;
        distance = std::sqrt(toCorner.SqrMagnitude());
    }
    if (walking_ && cornersReachEnd_ && stoppingDistance > 0.0f && remainingDistance() <= stoppingDistance)
        EndWalk();
    if (!walking_) currentSpeed_ = 0.0f;
    velocity_ = (position - start) / dt;
    // Most frames it faces its way already: that is told here, without the call.
    const bool steady = facesHeading_ && heading == headingOf_ && facing == turned_;
    const bool turned = !steady && Turn(facing, heading, dt) && !(turned_ == facing);
    body->SetPosition(position);
    if (turned) body->SetRotation(turned_);
}

bool NavMeshAgent::Turn(const Quaternion& facing, const Vector3& direction, float deltaTime) {
    if (direction.x * direction.x + direction.z * direction.z < 1e-8f) return false;
    // The heading is read back from the rotation only when someone else turned it, and the wanted one is
    // worked out once a leg of the path.
    // Facing its way already, with nothing changed since, it needs no new look at the angles.
    if (!(facing == turned_)) {
        yaw_ = facing.EulerAngles().y;
        facesHeading_ = false;
    } else if (facesHeading_ && direction == headingOf_) {
        return false;
    }
    if (!(direction == headingOf_)) {
        headingOf_ = direction;
        wantedYaw_ = std::atan2(direction.x, direction.z) * Mathf::Rad2Deg;
        facesHeading_ = false;
    }
    const float delta = Mathf::DeltaAngle(yaw_, wantedYaw_);
    if (std::abs(delta) < 0.01f) {
        facesHeading_ = true;
        return false;
    }
    yaw_ += std::clamp(delta, -angularSpeed * deltaTime, angularSpeed * deltaTime);
    // A turn about the up axis alone, without the general Euler composition.
    const float half = yaw_ * Mathf::Deg2Rad * 0.5f;
    turned_ = Quaternion(0.0f, std::sin(half), 0.0f, std::cos(half));
    return true;
}

}  // namespace engine
