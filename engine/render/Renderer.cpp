// Material slots, property overrides, bounds and the draw list of a renderer.
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Setting goes by name, so a name both blocks hold ends with top's value, and a name only onto
// holds keeps its own.
void Renderer::Overlay(MaterialPropertyBlock& onto, const MaterialPropertyBlock& top) {
    for (const auto& [name, v] : top.floats()) onto.SetFloat(name, v);
    for (const auto& [name, v] : top.vectors()) onto.SetVector(name, v);
    for (const auto& [name, v] : top.colors()) onto.SetColor(name, v);
    for (const auto& [name, v] : top.textures()) onto.SetTexture(name, v);
}

Renderer::~Renderer() = default;

void Renderer::SetSharedMaterial(Material* material) {
    // An empty list grows its first slot; otherwise only slot 0 changes and the slots after it
    // keep their materials.
    if (materials_.empty())
        materials_.push_back(material);
    else
        materials_.front() = material;
}

const std::vector<Material*>& Renderer::materials() {
    for (Material*& slot : materials_) {
        // Null slots stay null. A slot already holding an owned material is kept, which is why
        // later calls hand out the same copies. One shared material in two slots gets two separate
        // copies.
        if (!slot || Owns(slot)) continue;
        auto copy = slot->Clone();
        copy->SetName(slot->name() + " (Instance)");
        slot = Adopt(std::move(copy));
    }
    return materials_;
}

Material* Renderer::material() {
    const auto& own = materials();
    return own.empty() ? nullptr : own.front();
}

Material* Renderer::Adopt(std::unique_ptr<Material> material) {
    // The vector may move its unique_ptrs as it grows, but the materials stay where they are, so
    // raw pointers already held in slots remain valid.
    owned_.push_back(std::move(material));
    return owned_.back().get();
}

bool Renderer::Owns(const Material* material) const {
    return std::any_of(owned_.begin(), owned_.end(), [&](const auto& m) { return m.get() == material; });
}

bool Renderer::HasPropertyBlock() const {
    if (!block_.isEmpty()) return true;
    return std::any_of(slotBlocks_.begin(), slotBlocks_.end(),
                       [](const auto& s) { return !s.second.isEmpty(); });
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& dest, int materialIndex) const {
    const auto it = slotBlocks_.find(materialIndex);
    if (it == slotBlocks_.end())
        dest.Clear();
    else
        dest = it->second;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    // An empty block removes the entry. The index is not checked against the slot count: a block
    // for a slot that is not there yet waits in the map until DrawList reaches that slot.
    if (block.isEmpty())
        slotBlocks_.erase(materialIndex);
    else
        slotBlocks_[materialIndex] = block;
}

Bounds Renderer::localBounds() const {
    const Mesh* mesh = DrawnMesh();
    return mesh ? mesh->bounds() : Bounds();
}

Bounds Renderer::bounds() const {
    const Transform* t = transform();
    const Bounds local = localBounds();
    if (!DrawnMesh()) return Bounds(t->position(), Vector3::zero);
    const Vector3 lo = local.min();
    const Vector3 hi = local.max();
    // Starts as a point at the first corner; starting from a default box could pull in space the
    // mesh never touches.
    Bounds world(t->TransformPoint(lo), Vector3::zero);
    for (int corner = 1; corner < 8; ++corner) {
        // The three bits of corner choose high or low per axis: 5 is binary 101, giving hi.x,
        // lo.y, hi.z. All eight are needed because under rotation the extremes can come from any
        // corner.
        const Vector3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        world.Encapsulate(t->TransformPoint(p));
    }
    return world;
}

std::vector<Renderer::DrawItem> Renderer::DrawList() const {
    std::vector<DrawItem> items;
    const Mesh* mesh = DrawnMesh();
    // Without a sub-mesh the clamp below would give index -1.
    if (!mesh || mesh->subMeshCount() == 0) return items;
    for (int i = 0; i < materialCount(); ++i) {
        const Material* m = materials_[static_cast<std::size_t>(i)];
        if (!m) continue;
        // With 2 sub-meshes and 3 materials, slots 0, 1, 2 draw sub-meshes 0, 1, 1. materialIndex
        // stays the slot number, even after a skipped null slot, so slot overrides still match.
        DrawItem item{mesh, std::min(i, mesh->subMeshCount() - 1), i, m, block_};
        if (const auto it = slotBlocks_.find(i); it != slotBlocks_.end()) Overlay(item.overrides, it->second);
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace engine
