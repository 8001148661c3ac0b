// The base of every character module: given its character during composition, then late-initialised
// once every sibling module is registered.
#pragma once

#include "core/IModule.h"
#include "engine/core/Behaviour.h"

namespace Game::Scripts::Runtime::CharacterSystem {

class Character;

class CharacterModuleBase : public engine::Behaviour, public Modules::IModule<Character> {
public:
    Character* Owner() const final { return owner_; }
    void Init(Character* owner) final {
        owner_ = owner;
        Init();
    }
    void LateInit() override = 0;

protected:
    // Runs while later siblings may still be unregistered: look siblings up in LateInit.
    virtual void Init() = 0;
    void SetOwner(Character* owner) { owner_ = owner; }

private:
    Character* owner_ = nullptr;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem
