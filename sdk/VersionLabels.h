// The debug panel's version texts, each written on its own label when it is enabled: the game's, the SDK's
// and the engine's.
#pragma once

#include "engine/core/Behaviour.h"

namespace QuillarySDK {

class AppVersionComponent : public engine::Behaviour {
public:
    void OnEnable() override;
};

class SdkVersionComponent : public engine::Behaviour {
public:
    void OnEnable() override;
};

class EngineVersionComponent : public engine::Behaviour {
public:
    void OnEnable() override;
};

}  // namespace QuillarySDK
