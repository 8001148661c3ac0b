// What draws a scene object: its material slots (shared materials, or the renderer's own copies once asked
// for), per-slot property overrides and its world bounds. Mesh and skinned-mesh renderers say which mesh.
// Slot i draws sub-mesh i; slots beyond the sub-mesh count draw the last sub-mesh again, as an overlay.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Material;
class Mesh;
class Transform;

class Renderer : public Component {
public:
    ~Renderer() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }

    // The material list as it stands: the authored materials, or the renderer's own copies once
    // materials() has been asked for.
    const std::vector<Material*>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<Material*> materials) { materials_ = std::move(materials); }
    Material* sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    void SetSharedMaterial(Material* material);
    int materialCount() const { return static_cast<int>(materials_.size()); }

    // The renderer's own copies of its materials: the first call replaces every slot that does not hold a
    // material of this renderer's by a copy ("<name> (Instance)"); later calls give the same copies.
    const std::vector<Material*>& materials();
    // Assigns the list as it is, without copying (as assigning the material list does).
    void SetMaterials(std::vector<Material*> materials) { materials_ = std::move(materials); }
    Material* material();
    // Keeps a material alive for as long as the renderer and counts it as the renderer's own.
    Material* Adopt(std::unique_ptr<Material> material);
    bool Owns(const Material* material) const;

    // Overrides for every slot, and per slot (those win over the renderer-wide ones).
    bool HasPropertyBlock() const;
    void GetPropertyBlock(MaterialPropertyBlock& dest) const { dest = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    // Fills dest with the slot's overrides (empty when it has none).
    void GetPropertyBlock(MaterialPropertyBlock& dest, int materialIndex) const;
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);

    // The mesh's local bounds, and the box around them in world space (the transform's position alone when
    // there is no mesh).
    Bounds localBounds() const;
    Bounds bounds() const;

    // The mesh this renderer draws; null draws nothing.
    virtual const Mesh* DrawnMesh() const = 0;

    // One entry per material slot that draws: which sub-mesh, with which material and overrides.
    struct DrawItem {
        const Mesh* mesh;
        int subMesh;
        int materialIndex;
        const Material* material;
        MaterialPropertyBlock overrides;  // the renderer-wide block with the slot's on top
        const Transform* space = nullptr;  // whose pose places the mesh; none: the renderer's own object
    };
    virtual std::vector<DrawItem> DrawList() const;

protected:
    Renderer() = default;
    static void Overlay(MaterialPropertyBlock& onto, const MaterialPropertyBlock& top);
    const MaterialPropertyBlock& rendererBlock() const { return block_; }
    const MaterialPropertyBlock* slotBlock(int materialIndex) const {
        const auto it = slotBlocks_.find(materialIndex);
        return it == slotBlocks_.end() ? nullptr : &it->second;
    }

private:
    bool enabled_ = true;
    std::vector<Material*> materials_;
    std::vector<std::unique_ptr<Material>> owned_;
    MaterialPropertyBlock block_;
    std::map<int, MaterialPropertyBlock> slotBlocks_;
};

}  // namespace engine
