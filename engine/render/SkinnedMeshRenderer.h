// Draws a mesh of its own that bones deform, with blend-shape weights (0..100 each). A mesh with bone
// indices is skinned rigidly: each bone's share of it is drawn where that bone is, so a posed skeleton costs
// nothing until something draws it. Otherwise the drawn mesh carries the weighted shapes (posed on the CPU
// when a weight changed since the last draw).
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class Transform;

class SkinnedMeshRenderer final : public Renderer {
public:
    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;
    Mesh* sharedMesh() const { return sharedMesh_; }
    // Weights of shapes the new mesh lacks are dropped.
    void SetSharedMesh(Mesh* mesh);
    // The shared mesh while no shape is weighted, else its posed copy.
    const Mesh* DrawnMesh() const override;

    // 0 for a shape never weighted. An index the mesh has no shape for is refused with an error.
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);

    // With a rigidly skinned mesh and its bones: one entry per bone and slot that has triangles, placed by
    // the bone. Otherwise as any renderer.
    std::vector<DrawItem> DrawList() const override;

    std::vector<Transform*> bones;
    Transform* rootBone = nullptr;

private:
    bool HasShape(int index) const;

    Mesh* sharedMesh_ = nullptr;
    std::vector<float> weights_;
    mutable std::unique_ptr<Mesh> posed_;
    mutable bool posedStale_ = true;
};

}  // namespace engine
