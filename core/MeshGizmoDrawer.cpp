/*
 * Draws the object's mesh as a wireframe while the component is enabled. Enabling registers a
 * callback that captures this object, and disabling removes it through the token kept from
 * registration. The mesh filter is looked up again until one is found.
 */
#include "core/MeshGizmoDrawer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace Game::Scripts::Utils {

void MeshGizmoDrawer::OnEnable() {
    _drawer = engine::Gizmos::AddDrawer([this] { OnDrawGizmos(); });
}

void MeshGizmoDrawer::OnDisable() { engine::Gizmos::RemoveDrawer(_drawer); }

void MeshGizmoDrawer::OnDrawGizmos() {
    if (!_meshFilter) _meshFilter = GetComponent<engine::MeshFilter>();
    engine::Gizmos::SetColor(_color);
    engine::Gizmos::SetMatrix(transform()->position(), transform()->rotation(), transform()->lossyScale());
    if (_meshFilter && _meshFilter->sharedMesh()) engine::Gizmos::DrawWireMesh(*_meshFilter->sharedMesh());
}

}  // namespace Game::Scripts::Utils
