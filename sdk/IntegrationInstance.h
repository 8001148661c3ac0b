// The base of the game's integrations. IntegrationInstance<> is what IntegrationManager initialises;
// IntegrationInstance<T> adds the live instance of T that game code sends through. The instance reads as
// null once its object is destroyed, and the accessor warns when there is none to send through.
#pragma once

#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Game::Scripts::Runtime::Integrations {

class IntegrationManager;

template <class T = void>
class IntegrationInstance;

template <>
class IntegrationInstance<void> : public engine::Behaviour {
public:
    virtual void Init(IntegrationManager* parent) = 0;

protected:
    // Logs that a call found no live integration of this type and is dropped.
    static void WarnNoInstance(const std::type_info& type);
};

template <class T>
class IntegrationInstance : public IntegrationInstance<> {
public:
    // The most recently created T; null before one exists and once it is destroyed (then with a warning,
    // so a caller that checks for null and skips its send still leaves a trace).
    static T* instance() {
        T* live = instance_.get();
        if (!live) WarnNoInstance(typeid(T));
        return live;
    }

protected:
    void Awake() override { instance_ = dynamic_cast<T*>(this); }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace Game::Scripts::Runtime::Integrations
