// The character's level-end celebration module. For now only the notice the worker follows; the celebration
// itself arrives with the worker hints and effects.
#pragma once

#include "engine/events/Callback.h"
#include "workers/CharacterModuleBase.h"

namespace Game::Scripts::Runtime::CharacterSystem {

class FinalReceiver : public CharacterModuleBase {
public:
    // Raised when the worker starts celebrating the level's end.
    engine::Callback<> onReceived;

    void LateInit() override {}

protected:
    void Init() override {}
};

}  // namespace Game::Scripts::Runtime::CharacterSystem
