// One set of a character's equipment (the pieces of its skin, or the tool in its hand): puts copies of
// equipment templates on the character's bones and takes them all off again.
#pragma once

#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "workers/EquipObject.h"

namespace Game::Scripts::Runtime::CharacterSystem::Equipment {

// Equipment templates are object templates whose root carries an EquipObject.
class EquipContainer {
public:
    // Where the character's skeleton is found, asked at every equipping.
    void Setup(std::function<engine::Animator*()> getAnimator) { _getAnimator = std::move(getAnimator); }
    // Returns every piece to the object pool at once.
    void ClearEquipped();
    // Puts on a copy of the template, on its bone or beside the skeleton, and returns the copy.
    EquipObject* SetEquipment(const engine::Template* equipObjectRef);
    void SetEquipment(const std::vector<const engine::Template*>& equipObjectRefs) {
        for (const engine::Template* ref : equipObjectRefs) SetEquipment(ref);
    }

    // The pieces on now, in the order they were put on.
    std::vector<EquipObject*> Equipped() const;

private:
    std::function<engine::Animator*()> _getAnimator;
    std::vector<engine::Ref<EquipObject>> _equippedObjects;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem::Equipment
