// A rebuild looks at the whole scene, as a surface that collects every object does: each active walkable
// box gives its top face to a Recast voxel build, each active obstacle box is carved out of it, the agent's
// radius is eroded from every edge, and the polygons go into a single-tile Detour mesh.
#include "engine/nav/NavMeshSurface.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshModifier.h"

namespace engine {

namespace {

constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxSearchNodes = 2048;

// Recast reports its failures through its context; they go to the game's log.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* message, const int) override {
        if (category == RC_LOG_ERROR) Log::Error("Navigation mesh build: {}", message);
    }
};

struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Levels load the same yard again and zones open in the same order, so most rebuilds are of a yard built
// before: the last few finished meshes are kept by exactly what they were made from.
struct BakedMesh {
    std::vector<float> inputs;
    std::vector<unsigned char> data;  // Detour's tile, as dtCreateNavMeshData made it
    int polygons = 0;
};
constexpr std::size_t kBakedKept = 8;
std::vector<BakedMesh>& Baked() {
    static std::vector<BakedMesh> baked;  // oldest use first
    return baked;
}

// Vector3's == allows for rounding; a kept answer is only for the very same query.
bool Exactly(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Where a query's answer is kept: one place per query, by its bits, so walkers' ever-new starting points
// push out only what shares their place.
std::size_t Slot(const Vector3& point, const Vector3& extents) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (float f : {point.x, point.y, point.z, extents.x, extents.y, extents.z})
        h = (h ^ std::bit_cast<std::uint32_t>(f)) * 0x100000001B3ull;
    return static_cast<std::size_t>(h >> 58);  // 64 places
}

// The box's four corners at one height of its own space (-0.5: bottom, 0.5: top), in world space.
std::array<Vector3, 4> Corners(const NavMeshModifier& box, float level) {
    const Transform* t = box.transform();
    const Vector3 h = box.size * 0.5f;
    const float y = box.center.y + box.size.y * level;
    return {t->TransformPoint({box.center.x - h.x, y, box.center.z - h.z}),
            t->TransformPoint({box.center.x - h.x, y, box.center.z + h.z}),
            t->TransformPoint({box.center.x + h.x, y, box.center.z + h.z}),
            t->TransformPoint({box.center.x + h.x, y, box.center.z - h.z})};
}

}  // namespace

void NavMeshSurface::MeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void NavMeshSurface::QueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

NavMeshSurface::NavMeshSurface() : filter_(std::make_unique<dtQueryFilter>()) {
    SkipFrameCallbacks();
    filter_->setIncludeFlags(kWalkFlag);
    ForgetAnswers();
}

NavMeshSurface::~NavMeshSurface() = default;

bool NavMeshSurface::hasMesh() const { return mesh_ != nullptr; }

void NavMeshSurface::OnEnable() { enabled_.push_back(this); }

void NavMeshSurface::OnDisable() {
    std::erase(enabled_, this);
    ++generation_;
}

void NavMeshSurface::BuildNavMesh() {
    ++buildCount_;
    builtModifiers_.clear();
    std::vector<const NavMeshModifier*> walkable;
    std::vector<const NavMeshModifier*> obstacles;
    for (NavMeshModifier* modifier : NavMeshModifier::All()) {
        const GameObject* object = modifier->gameObject();
        if (!object || !object->IsAlive() || !object->activeInHierarchy() || !modifier->IsAlive() ||
            !modifier->enabled())
            continue;
        builtModifiers_.push_back(modifier);
    }
    // In the scene's order, objects as they were made and each one's components as they were added, as a
    // walk over the scene would find them: the mesh and the inputs that tell a kept one follow that order.
    std::sort(builtModifiers_.begin(), builtModifiers_.end(),
              [](const NavMeshModifier* a, const NavMeshModifier* b) {
                  const auto ao = a->gameObject()->GetInstanceID();
                  const auto bo = b->gameObject()->GetInstanceID();
                  return ao != bo ? ao < bo : a->GetInstanceID() < b->GetInstanceID();
              });
    for (const NavMeshModifier* modifier : builtModifiers_)
        (modifier->area == NavMeshModifier::kWalkable ? walkable : obstacles).push_back(modifier);
    // The same boxes where they were give the same mesh: keep it, and let walkers keep their paths. Zones
    // ask again every time their occupant leaves, which changes nothing the mesh is made of.
    std::vector<float> inputs = {agentRadius,   agentHeight, agentMaxClimb,
                                 agentMaxSlope, cellSize,    cellHeight};
    for (const NavMeshModifier* box : builtModifiers_) {
        inputs.push_back(static_cast<float>(box->area));
        for (float level : {-0.5f, 0.5f})
            for (const Vector3& c : Corners(*box, level)) inputs.insert(inputs.end(), {c.x, c.y, c.z});
    }
    if (mesh_ && inputs == builtInputs_) return;
    builtInputs_ = std::move(inputs);
    ++generation_;
    mesh_.reset();
    query_.reset();
    ForgetAnswers();
    polygonCount_ = 0;
    if (walkable.empty()) return;
    std::vector<BakedMesh>& baked = Baked();
    const auto seen = std::find_if(baked.begin(), baked.end(),
                                   [&](const BakedMesh& b) { return b.inputs == builtInputs_; });
    if (seen != baked.end()) {
        std::rotate(seen, seen + 1, baked.end());
        Adopt(baked.back().data, baked.back().polygons);
        return;
    }

    const float cs = cellSize;
    const float ch = cellHeight;
    std::vector<float> verts;
    std::vector<int> tris;
    float bmin[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                     std::numeric_limits<float>::max()};
    float bmax[3] = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                     std::numeric_limits<float>::lowest()};
    // Voxels round a floor up to the next cell; half a cell down makes a floor that lies on a cell boundary
    // come out at its own height, so walkers stand where the ground is drawn.
    const float sink = ch * 0.5f;
    for (const NavMeshModifier* box : walkable) {
        const int base = static_cast<int>(verts.size() / 3);
        for (const Vector3& c : Corners(*box, 0.5f)) {
            const float v[3] = {c.x, c.y - sink, c.z};
            for (int i = 0; i < 3; ++i) {
                verts.push_back(v[i]);
                bmin[i] = std::min(bmin[i], v[i]);
                bmax[i] = std::max(bmax[i], v[i]);
            }
        }
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    bmin[1] = std::floor(bmin[1] / ch) * ch - ch;
    bmax[1] += agentHeight;

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(agentMaxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    // Height samples no closer than the yard is wide, so none: the ground is flat, and every nearest-point
    // query walks the detail triangles, which samples would multiply. (Recast fails on a spacing of 0.)
    cfg.detailSampleDist = 100.0f;
    cfg.detailSampleMaxError = ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    BuildContext ctx;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return;
    const std::vector<unsigned char> areas(tris.size() / 3, RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        return;
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return;
    solid.reset();
    // Carved before erosion, so walkers keep their radius off obstacles as off the ground's edges.
    for (const NavMeshModifier* box : obstacles) {
        float footprint[12];
        const auto bottom = Corners(*box, -0.5f);
        const auto top = Corners(*box, 0.5f);
        float low = std::numeric_limits<float>::max();
        float high = std::numeric_limits<float>::lowest();
        for (int i = 0; i < 4; ++i) {
            footprint[i * 3 + 0] = bottom[static_cast<std::size_t>(i)].x;
            footprint[i * 3 + 1] = bottom[static_cast<std::size_t>(i)].y;
            footprint[i * 3 + 2] = bottom[static_cast<std::size_t>(i)].z;
            low = std::min({low, bottom[static_cast<std::size_t>(i)].y, top[static_cast<std::size_t>(i)].y});
            high =
                std::max({high, bottom[static_cast<std::size_t>(i)].y, top[static_cast<std::size_t>(i)].y});
        }
        rcMarkConvexPolyArea(&ctx, footprint, 4, low - agentMaxClimb - ch, high, RC_NULL_AREA, *compact);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return;
    // Monotone regions need no distance field and build several times faster than watershed ones; on an
    // open yard their longer polygons cost nothing in path quality.
    if (!rcBuildRegionsMonotone(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return;

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return;
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return;
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        return;
    if (polys->npolys == 0) return;
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
        if (polys->areas[i] == RC_WALKABLE_AREA) polys->areas[i] = NavMeshModifier::kWalkable;
    }

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = agentHeight;
    params.walkableRadius = agentRadius;
    params.walkableClimb = agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Log::Error("Navigation mesh build: the polygons do not make a mesh");
        return;
    }
    std::vector<unsigned char> tile(data, data + dataSize);
    dtFree(data);
    if (!Adopt(tile, polys->npolys)) return;
    if (baked.size() >= kBakedKept) baked.erase(baked.begin());
    baked.push_back({builtInputs_, std::move(tile), polys->npolys});
}

bool NavMeshSurface::Adopt(const std::vector<unsigned char>& tile, int polygons) {
    // Detour owns and frees the tile it is given, so it gets a copy of its own.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!data) return false;
    std::copy(tile.begin(), tile.end(), data);
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) return false;
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    polygonCount_ = polygons;
    ForgetAnswers();
    return true;
}

bool NavMeshSurface::FindNearest(const Vector3& point, const Vector3& extents, std::uint64_t& polygon,
                                 Vector3& nearest) const {
    polygon = 0;
    if (!query_) return false;
    // Walks go to the same few places (a pile's take point, a zone), so their ends are asked for again and
    // again: the latest answers are kept until the mesh changes.
    Answer& kept = answers_[Slot(point, extents)];
    if (Exactly(kept.point, point) && Exactly(kept.extents, extents)) {
        polygon = kept.polygon;
        nearest = kept.nearest;
        return polygon != 0;
    }
    kept = {point, extents, 0, {}};
    const float p[3] = {point.x, point.y, point.z};
    const float e[3] = {extents.x, extents.y, extents.z};
    float out[3];
    dtPolyRef ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(p, e, filter_.get(), &ref, out)) || ref == 0) return false;
    // Detour picks among polygons whose bounds meet the box; their nearest point may still lie outside it.
    for (int i = 0; i < 3; ++i)
        if (std::abs(out[i] - p[i]) > e[i]) return false;
    polygon = ref;
    nearest = {out[0], out[1], out[2]};
    kept.polygon = polygon;
    kept.nearest = nearest;
    return true;
}

bool NavMeshSurface::IsReachable(const Vector3& from, const Vector3& to) const {
    const Vector3 extents{agentRadius * 2.0f, agentHeight, agentRadius * 2.0f};
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    Vector3 a;
    Vector3 b;
    if (!FindNearest(from, extents, start, a) || !FindNearest(to, extents, end, b)) return false;
    const float pa[3] = {a.x, a.y, a.z};
    const float pb[3] = {b.x, b.y, b.z};
    dtPolyRef path[256];
    int count = 0;
    const dtStatus status = query_->findPath(static_cast<dtPolyRef>(start), static_cast<dtPolyRef>(end), pa,
                                             pb, filter_.get(), path, &count, 256);
    return dtStatusSucceed(status) && count > 0 && path[count - 1] == static_cast<dtPolyRef>(end);
}

}  // namespace engine
