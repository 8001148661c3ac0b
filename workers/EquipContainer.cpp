// A copy is spawned, then hung under its parent with the template's own local pose: the bone comes from the
// copy's EquipObject, which the template only has once it is built.
#include "workers/EquipContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"

namespace Game::Scripts::Runtime::CharacterSystem::Equipment {

// References that no longer hold a piece are skipped. The list is emptied too, because the pool
// may hand the despawned copies out again elsewhere.
void EquipContainer::ClearEquipped() {
    for (const engine::Ref<EquipObject>& piece : _equippedObjects)
        if (piece) engine::Pool::Despawn(piece->gameObject());
    _equippedObjects.clear();
}

// The skeleton is looked up before anything is spawned, so a character without one leaves no copy
// behind. Null is returned for a null template, a lacking skeleton or a copy without an
// EquipObject.
EquipObject* EquipContainer::SetEquipment(const engine::Template* equipObjectRef) {
    if (!equipObjectRef) return nullptr;
    engine::Animator* animator = _getAnimator ? _getAnimator() : nullptr;
    if (!animator) {
        engine::Log::Error("Equipment '{}' has no skeleton to go on", equipObjectRef->name());
        return nullptr;
    }
    engine::GameObject* copy = engine::Pool::Spawn(equipObjectRef, nullptr);
    auto* piece = copy->GetComponent<EquipObject>();
    if (!piece) {
        engine::Log::Error("Equipment '{}' carries no EquipObject", equipObjectRef->name());
        // This copy never enters _equippedObjects, so ClearEquipped could not return it later.
        engine::Pool::Despawn(copy);
        return nullptr;
    }
    // A piece without a bone becomes a sibling of the skeleton, under the animator's own parent.
    engine::HumanBodyBones bone{};
    engine::Transform* parent =
        piece->TryGetParentBone(bone) ? animator->GetBoneTransform(bone) : animator->transform()->parent();
    engine::Transform* pose = copy->transform();
    // The pose is written after parenting, so the template's values count relative to the bone or
    // to the skeleton's parent.
    pose->SetParent(parent, false);
    pose->SetLocalPosition(equipObjectRef->position);
    pose->SetLocalRotation(equipObjectRef->rotation);
    pose->SetLocalScale(equipObjectRef->scale);
    _equippedObjects.emplace_back(piece);
    return piece;
}

std::vector<EquipObject*> EquipContainer::Equipped() const {
    std::vector<EquipObject*> pieces;
    for (const engine::Ref<EquipObject>& piece : _equippedObjects)
        if (piece) pieces.push_back(piece.get());
    return pieces;
}

}  // namespace Game::Scripts::Runtime::CharacterSystem::Equipment
