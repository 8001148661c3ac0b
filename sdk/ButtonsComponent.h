// The debug panel's tab buttons: the selected tab's button shows the second sprite, the others the first.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/events/Callback.h"

namespace engine::ui {
class Button;
}

namespace QuillarySDK {

class ButtonsComponent : public engine::Behaviour {
public:
    // Set in content.
    std::vector<engine::Ref<engine::ui::Button>> _buttons;
    std::array<std::string, 2> _images;  // not selected, selected

    void Select(int index);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::pair<engine::Ref<engine::ui::Button>, engine::Callback<>::Token>> _listeners;
    bool _reportedMissing = false;
};

}  // namespace QuillarySDK
