// Blend-shape weights follow the mesh's shapes; the posed copy is rebuilt only when a weight moved.
#include "engine/render/SkinnedMeshRenderer.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::SetSharedMesh(Mesh* mesh) {
    sharedMesh_ = mesh;
    posed_.reset();
    posedStale_ = true;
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
    if (weights_[i] != weight) posedStale_ = true;
    weights_[i] = weight;
}

const Mesh* SkinnedMeshRenderer::DrawnMesh() const {
    if (!sharedMesh_) return nullptr;
    bool weighted = false;
    for (float w : weights_) weighted |= w != 0.0f;
    if (!weighted) return sharedMesh_;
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
        for (std::size_t shape = 0; shape < weights_.size(); ++shape) {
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
