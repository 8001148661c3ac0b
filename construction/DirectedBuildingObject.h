// A building element built along a direction across its mesh's box: it knows the point on the face where
// building starts and the one on the face where it ends.
#pragma once

#include "construction/BuildingObject.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Bounds.h"

namespace engine {
class Renderer;
}

namespace Game::Scripts::Runtime::Building::BuildingObjects {

class DirectedBuildingObject : public BuildingObject {
public:
    enum class ProgressType { Build = 0, Remove = 1 };

    // Set in content.
    engine::Renderer* _renderer = nullptr;
    // World space, cached where the element stands when content places it (OnValidate).
    engine::Bounds _bounds;
    ProgressType _progressType = ProgressType::Build;
    engine::Vector3 _buildingDirection = engine::Vector3::up;

    const engine::Bounds& Bounds() const { return _bounds; }

    void Init(ConstructableHouse* owner) override;

    // The editor hook, which content runs once it has placed the element: takes the object's own renderer
    // and caches its world bounds, unless a renderer was set already (that one keeps its cached bounds).
    virtual void OnValidate();

protected:
    // The point of the box on the side opposite to direction: for an axis direction, the centre of the face
    // the element grows from.
    engine::Vector3 GetBuildingPoint(const engine::Vector3& direction) const;

    engine::Vector4 _startPoint;
    engine::Vector4 _endPoint;

private:
    // Part of the interface, though nothing calls it.
    void UpdateBounds();
};

}  // namespace Game::Scripts::Runtime::Building::BuildingObjects
