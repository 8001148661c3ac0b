// Draws a mesh of its own that bones deform, with blend-shape weights (0..100 each). The render model keeps
// the weights and bones for the backend; it does not pose the vertices.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class Transform;

class SkinnedMeshRenderer final : public Renderer {
public:
    Mesh* sharedMesh() const { return sharedMesh_; }
    // Weights of shapes the new mesh lacks are dropped.
    void SetSharedMesh(Mesh* mesh);
    const Mesh* DrawnMesh() const override { return sharedMesh_; }

    // 0 for a shape never weighted. An index the mesh has no shape for is refused with an error.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    std::vector<Transform*> bones;
    Transform* rootBone = nullptr;

private:
    bool HasShape(int index) const;

    Mesh* sharedMesh_ = nullptr;
    std::vector<float> weights_;
};

}  // namespace engine
