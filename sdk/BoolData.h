// A two-state row marker of the debug panel: the first object shows for false, the second for true.
#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace QuillarySDK {

class BoolData : public engine::Behaviour {
public:
    // Set in content.
    std::array<engine::GameObject*, 2> _buttons{};

    void Init(bool value) {
        if (_buttons[0]) _buttons[0]->SetActive(!value);
        if (_buttons[1]) _buttons[1]->SetActive(value);
    }
};

}  // namespace QuillarySDK
