// Applies the application settings: the target frame rate and whether several fingers count.
#pragma once

#include "engine/core/Behaviour.h"

namespace Game::Scripts {

class ApplicationAdjuster : public engine::Behaviour {
public:
    // Set in content.
    int _targetFramerate = 60;
    bool _isMultitach = false;

    // Bound in content: applies the settings again.
    void Setup();

    void Start() override { Setup(); }
};

}  // namespace Game::Scripts
