// A navigation-mesh surface: the walkable ground of the scene with its obstacles carved out, rebuilt on
// request from the area markers that are active at that moment, and the path queries agents walk by.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMeshModifier;

class NavMeshSurface final : public Behaviour {
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    // Build settings, set in content: the agent the mesh is made for and the voxel size it is made at.
    float agentRadius = 0.4f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.3f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.25f;  // a fifth of a body width: fine enough round box obstacles, and quick to build
    float cellHeight = 0.05f;

    // One complete, synchronous rebuild from the modifiers that are active now; the new mesh replaces the
    // old one at once. With no walkable box the surface has no mesh; with the same boxes in the same places
    // as last time it keeps the mesh it has.
    void BuildNavMesh();

    // Rebuilds so far.
    int buildCount() const { return buildCount_; }
    // The modifiers the last rebuild counted, in creation order.
    const std::vector<const NavMeshModifier*>& builtModifiers() const { return builtModifiers_; }
    bool hasMesh() const;
    int polygonCount() const { return polygonCount_; }

    // The nearest point of the mesh within `extents` (half sizes of a box around the point); false when none.
    bool FindNearest(const Vector3& point, const Vector3& extents, std::uint64_t& polygon,
                     Vector3& nearest) const;
    // Whether a walk from `from` can reach `to`, both taken to their nearest mesh points.
    bool IsReachable(const Vector3& from, const Vector3& to) const;

    dtNavMeshQuery* query() const { return query_.get(); }
    const dtQueryFilter* filter() const { return filter_.get(); }

    // The surfaces that are enabled now, in the order they were enabled.
    static const std::vector<NavMeshSurface*>& Enabled() { return enabled_; }
    // Changes whenever any mesh is replaced or a surface leaves, so agents know to plan again.
    static std::uint64_t Generation() { return generation_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // Takes a finished Detour tile as this surface's mesh; false when Detour refuses it.
    bool Adopt(const std::vector<unsigned char>& tile, int polygons);

    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    // Recent nearest-point answers of this mesh; a polygon of 0 answers "none".
    struct Answer {
        Vector3 point;
        Vector3 extents;
        std::uint64_t polygon = 0;
        Vector3 nearest;
    };
    void ForgetAnswers() const {
        answers_ = {};
        for (Answer& answer : answers_) answer.extents = {-1.0f, -1.0f, -1.0f};  // matches no query
    }
    mutable std::array<Answer, 64> answers_{};

    int buildCount_ = 0;
    int polygonCount_ = 0;
    std::vector<const NavMeshModifier*> builtModifiers_;
    std::vector<float> builtInputs_;  // what the mesh was made from
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::unique_ptr<dtQueryFilter> filter_;

    static inline std::vector<NavMeshSurface*> enabled_;
    static inline std::uint64_t generation_ = 0;
};

}  // namespace engine
