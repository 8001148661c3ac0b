// Both settings go straight to the platform.
#include "core/ApplicationAdjuster.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"

namespace Game::Scripts {

void ApplicationAdjuster::Setup() {
    engine::Application::SetTargetFrameRate(_targetFramerate);
    engine::Input::SetMultiTouchEnabled(_isMultitach);
}

}  // namespace Game::Scripts
