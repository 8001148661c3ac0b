// The first start records the local pose once; every later enabling puts it back.
#include "workers/EquipObject.h"

#include "engine/core/Transform.h"

namespace Game::Scripts::Runtime::CharacterSystem::Equipment {

void EquipObject::Start() {
    if (_isRecordedValues) return;
    _localPosition = transform()->localPosition();
    _localRotation = transform()->localRotation();
    _isRecordedValues = true;
}

void EquipObject::OnEnable() {
    if (!_isRecordedValues) return;
    transform()->SetLocalPosition(_localPosition);
    transform()->SetLocalRotation(_localRotation);
}

}  // namespace Game::Scripts::Runtime::CharacterSystem::Equipment
