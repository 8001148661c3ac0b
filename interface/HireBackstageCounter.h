// The badge beside the hire button: how many owned workers wait in the backstage because every bench spot
// is taken. It shows only while someone waits.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Game::Scripts::Runtime::Observers {
class WorkersContainer;
}

namespace Game::Scripts::Runtime::UI::Upgrade_Panel {

class HireBackstageCounter : public engine::Behaviour {
public:
    // Set in content; the canvas group is the badge object's own.
    Observers::WorkersContainer* _workersContainer = nullptr;
    engine::ui::CanvasGroup* _canvasGroup = nullptr;
    engine::ui::Text* _counter = nullptr;
    std::string _prefix = "+";

    void UpdateCounter(int count);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Game::Scripts::Runtime::UI::Upgrade_Panel
