// A state module: a configuration asset whose runtime state lasts for the whole run. The observer host
// initialises it once and prepares it for every loaded game scene.
#pragma once

#include "engine/core/Asset.h"

namespace Game::Scripts::Runtime::Observers {

class GameObserver;

class StateObserverModule : public engine::Asset {
public:
    // The host that initialised the module; null before that.
    GameObserver* Observer() const { return observer_; }

    void Init(GameObserver* observer) {
        observer_ = observer;
        Init();
    }
    virtual void Setup() = 0;

protected:
    virtual void Init() = 0;

private:
    friend class GameObserver;
    GameObserver* observer_ = nullptr;
};

// A state module that writes its state to the preferences store when asked.
class SavableStateObserverModule : public StateObserverModule {
public:
    virtual void Save() = 0;
};

}  // namespace Game::Scripts::Runtime::Observers
