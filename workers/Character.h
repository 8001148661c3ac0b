// A character: the worker object's module host with its identity (GUID), announcing every initialisation
// and every disabling through the class-wide onSpawn and onDespawn.
#pragma once

#include <string>

#include "core/ModulesInitializer.h"
#include "engine/events/Callback.h"
#include "engine/physics/Rigidbody.h"

namespace Game::Scripts::Runtime::CharacterSystem {

class Character : public Modules::ModulesInitializer<Character> {
public:
    // Set in content: the body that flights, dragging and walking move.
    engine::Rigidbody* _rigidbody = nullptr;

    engine::Rigidbody* Rigidbody() const { return _rigidbody; }
    const std::string& GUID() const { return _guid; }

    // The spawn path of a hired worker: take the record's identity, then initialise.
    void ForceInit(const std::string& guid);
    void ForceInit();

    // Plain handler lists: followers add and remove their handlers directly.
    static inline engine::Callback<Character*> onSpawn;
    static inline engine::Callback<Character*> onDespawn;

    void Start() override;
    void OnDisable() override;

protected:
    void Init(Character* parent) override;

private:
    std::string _guid;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem
