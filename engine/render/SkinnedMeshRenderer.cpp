// Blend-shape weights follow the mesh's shapes.
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace engine {

void SkinnedMeshRenderer::SetSharedMesh(Mesh* mesh) {
    sharedMesh_ = mesh;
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
    weights_[i] = weight;
}

}  // namespace engine
