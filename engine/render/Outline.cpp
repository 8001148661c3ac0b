/*
 * Keeps a list of the renderers in an object's hierarchy, has their meshes baked with an outline
 * sub-mesh, and adds or takes off one extra material on each. RefreshRenderers has to run first,
 * because applying and removing walk only the list it fills. Removal compares with the current
 * outlineMaterial, so that pointer has to stay the same from applying to removing.
 */
#include "engine/render/Outline.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {
// A skinned renderer holds its own mesh, so it is asked before any filter; null when there is
// neither.
Mesh* MeshOf(Renderer* renderer) {
    if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer)) return skinned->sharedMesh();
    if (auto* filter = renderer->GetComponent<MeshFilter>()) return filter->sharedMesh();
    return nullptr;
}
}  // namespace

void Outline::RefreshRenderers() {
    const bool shown = isActiveAndEnabled();
    // Must come before the list is cleared: a renderer that has left the hierarchy is not found
    // again below and would keep the material.
    if (shown) RemoveOutlineMaterials();
    renderers_.clear();
    for (Renderer* renderer : gameObject()->GetComponentsInChildren<Renderer>(true)) {
        renderers_.emplace_back(renderer);
        if (Mesh* mesh = MeshOf(renderer)) mesh->BakeOutlineSubMesh();
    }
    if (shown) ApplyOutlineMaterials();
}

void Outline::ApplyOutlineMaterials() {
    if (!isActiveAndEnabled() || !outlineMaterial) return;
    for (Renderer* renderer : renderers()) {
        std::vector<Material*> materials = renderer->sharedMaterials();
        if (std::find(materials.begin(), materials.end(), outlineMaterial) != materials.end()) continue;
        materials.push_back(outlineMaterial);
        renderer->SetSharedMaterials(std::move(materials));
    }
}

std::vector<Renderer*> Outline::renderers() const {
    std::vector<Renderer*> live;
    for (const Ref<Renderer>& renderer : renderers_)
        if (renderer && renderer->transform()->IsChildOf(transform())) live.push_back(renderer.get());
    return live;
}

void Outline::RemoveOutlineMaterials() {
    // A piece taken off since the refresh keeps no outline either.
    for (const Ref<Renderer>& ref : renderers_) {
        Renderer* renderer = ref.get();
        if (!renderer) continue;
        std::vector<Material*> materials = renderer->sharedMaterials();
        const auto end = std::remove(materials.begin(), materials.end(), outlineMaterial);
        // A list without the material is not set again.
        if (end == materials.end()) continue;
        materials.erase(end, materials.end());
        renderer->SetSharedMaterials(std::move(materials));
    }
}

}  // namespace engine
