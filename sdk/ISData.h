// A title and value row of the debug panel's ad-network information list (which nothing fills).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace QuillarySDK {

class ISData : public engine::Behaviour {
public:
    // Set in content.
    engine::ui::Text* _title = nullptr;
    engine::ui::Text* _value = nullptr;

    void Init(const std::string& title, const std::string& value) {
        if (_title) _title->SetText(title);
        if (_value) _value->SetText(value);
    }
};

}  // namespace QuillarySDK
