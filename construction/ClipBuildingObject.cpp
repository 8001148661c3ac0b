// Showing a building element in its state and moving the section plane across it.
#include "construction/ClipBuildingObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/render/Shader.h"

namespace Game::Scripts::Runtime::Building::BuildingObjects {

ClipBuildingObject* ClipBuildingObject::owed_ = nullptr;

ClipBuildingObject::~ClipBuildingObject() {
    if (owed_ == this) owed_ = nullptr;
}

const ClipBuildingObject::MaterialSlots& ClipBuildingObject::ClipMaterials() {
    if (!_clipMaterials) _clipMaterials.emplace(this);
    return *_clipMaterials;
}

void ClipBuildingObject::UpdateState() {
    const bool isShown = IsBuilding() || IsCompleted();
    gameObject()->SetActive(isShown);
    if (!isShown) return;

    const bool isClipped = !IsCompleted();
    if (isClipped != _clipState) {
        _clipState = isClipped;
        SetActiveClip(_clipState);
    }
    // A complete element leaves the section plane to whoever builds next.
    if (!_clipState) {
        if (owed_ == this) owed_ = nullptr;
        return;
    }
    if (engine::Runtime::Exists() && !engine::Runtime::Current().framesShown()) {
        owed_ = this;
        return;
    }
    owed_ = nullptr;
    WriteSection();
}

void ClipBuildingObject::LateUpdate() {
    if (owed_ != this) return;
    owed_ = nullptr;
    if (_clipState) WriteSection();
}

void ClipBuildingObject::WriteSection() const {
    // The game always runs here, so the points are those Init computed (no editor refresh).
    float t = _progressType == ProgressType::Build ? Progress() : 1 - Progress();
    t = engine::Mathf::Clamp01(t);
    static const int point = engine::Shader::PropertyToID(SELECTION_POSITION_KEYWORD);
    static const int plane = engine::Shader::PropertyToID(SELECTION_PLANE_KEYWORD);
    engine::Shader::SetGlobalVector(point, _startPoint + (_endPoint - _startPoint) * t);
    const engine::Vector3 normal =
        _progressType == ProgressType::Build ? _buildingDirection : -_buildingDirection;
    engine::Shader::SetGlobalVector(plane, engine::Vector4(normal, 0));
}

void ClipBuildingObject::SetActiveClip(bool isActive) {
    for (Slot slot : ClipMaterials()) slot.SetKeyword(isActive, CLIP_KEYWORD);
}

}  // namespace Game::Scripts::Runtime::Building::BuildingObjects
