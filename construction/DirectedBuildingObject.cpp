// Where building starts and ends on an element's box.
#include "construction/DirectedBuildingObject.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Game::Scripts::Runtime::Building::BuildingObjects {

// Turns the building direction into two opposite points on the cached box, stored with w = 0 for
// derived types. The base Init runs first, and _bounds must already be filled, as nothing here
// refreshes it.
void DirectedBuildingObject::Init(ConstructableHouse* owner) {
    BuildingObject::Init(owner);
    _startPoint = engine::Vector4(GetBuildingPoint(_buildingDirection), 0);
    _endPoint = engine::Vector4(GetBuildingPoint(-_buildingDirection), 0);
}

engine::Vector3 DirectedBuildingObject::GetBuildingPoint(const engine::Vector3& direction) const {
    // Twice the box's diagonal always lands outside it. For a 2-unit cube at the origin built
    // upward, that is about (0, -6.93, 0), which ClosestPoint brings to (0, -1, 0).
    const engine::Vector3 outside =
        _bounds.center - direction.Normalized() * (_bounds.size().Magnitude() * 2);
    return _bounds.ClosestPoint(outside);
}

void DirectedBuildingObject::OnValidate() {
    if (_renderer) return;
    if (auto* own = GetComponent<engine::Renderer>()) {
        _renderer = own;
        _bounds = own->bounds();
    }
}

void DirectedBuildingObject::UpdateBounds() { _bounds = _renderer->bounds(); }

}  // namespace Game::Scripts::Runtime::Building::BuildingObjects
