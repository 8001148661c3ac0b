// Blend-shape weights follow the mesh's shapes; the posed copy is rebuilt only when a weight moved.
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// A skinned mesh cut into one mesh per bone, each in its bone's own space; made once per mesh and made
// again when the mesh's data is replaced.
struct BoneParts {
    // Only compared to notice replaced data, never read through.
    const void* vertices = nullptr;
    std::size_t vertexCount = 0;
    std::size_t triangleCount = 0;
    std::vector<std::unique_ptr<Mesh>> parts;  // by bone; null for a bone with no triangles
};

std::size_t TriangleCount(const Mesh& mesh) {
    std::size_t count = 0;
    for (int s = 0; s < mesh.subMeshCount(); ++s) count += mesh.GetTriangles(s).size();
    return count;
}

// Returns the cached parts while the vertex buffer's address, the vertex count and the triangle
// count all match those of the last build; otherwise cuts the mesh again.
const BoneParts& PartsOf(const Mesh& mesh) {
    // By instance id, which no later mesh takes over as it could an address.
    static std::map<std::int64_t, BoneParts> cache;
    BoneParts& entry = cache[mesh.GetInstanceID()];
    const std::size_t triangles = TriangleCount(mesh);
    if (entry.vertices == mesh.vertices().data() && entry.vertexCount == mesh.vertices().size() &&
        entry.triangleCount == triangles)
        return entry;
    // Assigning a fresh entry destroys the old parts, so part pointers in draw lists made earlier
    // from this mesh end here.
    entry = BoneParts{mesh.vertices().data(), mesh.vertices().size(), triangles, {}};
    const auto& bindposes = mesh.bindposes();
    const auto& owner = mesh.boneIndices();
    const auto& vertices = mesh.vertices();
    const auto& normals = mesh.normals();
    for (std::size_t bone = 0; bone < bindposes.size(); ++bone) {
        // Undoes the bone's bind pose: subtract its position, then turn back by its rotation. With
        // an unrotated bone at (1,0,0), a vertex at (3,0,0) becomes (2,0,0) in the bone's space.
        const Quaternion toBone = Quaternion::Inverse(bindposes[bone].rotation);
        // Maps a vertex of the whole mesh to its index in this part; -1 means not copied yet.
        // Triangles sharing a vertex, even across sub-meshes, then share one copy.
        std::vector<int> remap(vertices.size(), -1);
        std::vector<Vector3> partVertices;
        std::vector<Vector3> partNormals;
        std::vector<std::vector<int>> subMeshes(static_cast<std::size_t>(mesh.subMeshCount()));
        bool any = false;
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto& source = mesh.GetTriangles(s);
            for (std::size_t t = 0; t + 2 < source.size(); t += 3) {
                // The first corner's bone takes the whole triangle, whatever bones the other two
                // corners name, so a triangle lands in at most one part and is never split.
                if (owner[static_cast<std::size_t>(source[t])] != static_cast<int>(bone)) continue;
                any = true;
                for (std::size_t k = 0; k < 3; ++k) {
                    const auto v = static_cast<std::size_t>(source[t + k]);
                    if (remap[v] < 0) {
                        remap[v] = static_cast<int>(partVertices.size());
                        partVertices.push_back(toBone * (vertices[v] - bindposes[bone].position));
                        partNormals.push_back(toBone * (v < normals.size() ? normals[v] : Vector3::up));
                    }
                    subMeshes[static_cast<std::size_t>(s)].push_back(remap[v]);
                }
            }
        }
        // The null entry keeps parts lined up with bone numbers, which DrawList relies on when it
        // pairs parts with bones.
        if (!any) {
            entry.parts.push_back(nullptr);
            continue;
        }
        auto part = std::make_unique<Mesh>(mesh.name() + " bone " + std::to_string(bone));
        part->SetVertices(std::move(partVertices));
        part->SetNormals(std::move(partNormals));
        // Each part keeps the full sub-mesh count, even where some are empty, so a material slot
        // means the same sub-mesh in every part.
        part->SetSubMeshCount(mesh.subMeshCount());
        for (int s = 0; s < mesh.subMeshCount(); ++s)
            if (!subMeshes[static_cast<std::size_t>(s)].empty())
                part->SetTriangles(std::move(subMeshes[static_cast<std::size_t>(s)]), s);
        entry.parts.push_back(std::move(part));
    }
    return entry;
}

}  // namespace

std::vector<Renderer::DrawItem> SkinnedMeshRenderer::DrawList() const {
    const Mesh* mesh = sharedMesh_;
    // PartsOf looks up a bone for the vertices its triangles name, so the bone indices must match
    // the vertices one to one before it is called. Blend-shape weights play no part on this path:
    // the parts are cut from the shared mesh.
    const bool rigid = mesh && !bones.empty() && !mesh->bindposes().empty() &&
                       mesh->boneIndices().size() == mesh->vertices().size();
    if (!rigid) return Renderer::DrawList();
    std::vector<DrawItem> items;
    const BoneParts& parts = PartsOf(*mesh);
    const auto& materials = sharedMaterials();
    // Stops at the shorter list; a part whose bone is missing or null is not drawn.
    for (std::size_t bone = 0; bone < parts.parts.size() && bone < bones.size(); ++bone) {
        const Mesh* part = parts.parts[bone].get();
        if (!part || !bones[bone]) continue;
        for (int i = 0; i < materialCount(); ++i) {
            const Material* m = materials[static_cast<std::size_t>(i)];
            if (!m) continue;
            const int subMesh = std::min(i, part->subMeshCount() - 1);
            // A bone often has triangles in only some sub-meshes; the others would give empty
            // draws.
            if (part->GetTriangles(subMesh).empty()) continue;
            // Vertices are in bone space, so the bone's transform is passed as the space that
            // places them. The renderer-wide block goes in first and the slot's own is laid over
            // it.
            DrawItem item{part, subMesh, i, m, rendererBlock(), bones[bone]};
            if (const MaterialPropertyBlock* slot = slotBlock(i)) Overlay(item.overrides, *slot);
            items.push_back(std::move(item));
        }
    }
    return items;
}

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::SetSharedMesh(Mesh* mesh) {
    sharedMesh_ = mesh;
    // The posed copy carries the old mesh's triangles and normals, so it is dropped and DrawnMesh
    // builds another when needed.
    posed_.reset();
    posedStale_ = true;
    // Weights carry over by index, not by shape name: going from 5 shapes to 3 keeps the first
    // three, and added shapes start at 0.
    weights_.resize(mesh ? static_cast<std::size_t>(mesh->blendShapeCount()) : 0, 0.0f);
}

bool SkinnedMeshRenderer::HasShape(int index) const {
    return sharedMesh_ && index >= 0 && index < sharedMesh_->blendShapeCount();
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (!HasShape(index)) {
        Log::Error("{}: no blend shape {} to read", name(), index);
        return 0.0f;
    }
    const auto i = static_cast<std::size_t>(index);
    return i < weights_.size() ? weights_[i] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!HasShape(index)) {
        Log::Error("{}: no blend shape {} to weight", name(), index);
        return;
    }
    const auto i = static_cast<std::size_t>(index);
    if (i >= weights_.size()) weights_.resize(static_cast<std::size_t>(sharedMesh_->blendShapeCount()), 0.0f);
    // Compared before the write, so setting the same weight every frame does not cause a rebuild.
    if (weights_[i] != weight) posedStale_ = true;
    weights_[i] = weight;
}

// Does the posing lazily, inside a const call, which is why the posed copy and its flag are
// mutable. The bounds functions come through here too, so asking for bounds after a weight change
// also rebuilds the copy.
const Mesh* SkinnedMeshRenderer::DrawnMesh() const {
    if (!sharedMesh_) return nullptr;
    bool weighted = false;
    for (float w : weights_) weighted |= w != 0.0f;
    // Any posed copy is kept here along with its stale flag, so it can be used again once a weight
    // returns.
    if (!weighted) return sharedMesh_;
    // Normals and triangles are copied once and stay those of the shared mesh; later weight
    // changes replace only the vertices.
    if (!posed_) {
        posed_ = std::make_unique<Mesh>(sharedMesh_->name());
        posed_->SetVertices(sharedMesh_->vertices());
        posed_->SetNormals(sharedMesh_->normals());
        for (int s = 0; s < sharedMesh_->subMeshCount(); ++s)
            posed_->SetTriangles(sharedMesh_->GetTriangles(s), s);
        posedStale_ = true;
    }
    if (posedStale_) {
        // Made while the old list still lives, so the backend sees new data and uploads it again.
        std::vector<Vector3> vertices = sharedMesh_->vertices();
        // Each rebuild adds the deltas to the shared mesh's vertices, not to the last pose, so
        // shapes sum without building up over time.
        for (std::size_t shape = 0; shape < weights_.size(); ++shape) {
            // A weight of 100 applies the full delta: at 50, a delta of (0,2,0) moves its vertex
            // by (0,1,0). Values outside 0..100 are not clamped and extrapolate.
            const float w = weights_[shape] / 100.0f;
            if (w == 0.0f) continue;
            const std::vector<Vector3>& deltas = sharedMesh_->GetBlendShapeDeltas(static_cast<int>(shape));
            for (std::size_t v = 0; v < vertices.size() && v < deltas.size(); ++v)
                vertices[v] += deltas[v] * w;
        }
        posed_->SetVertices(std::move(vertices));
        posedStale_ = false;
    }
    return posed_.get();
}

}  // namespace engine
