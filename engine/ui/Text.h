// A text label of the interface. For now the label only holds its text; layout and drawing come with the
// interface model.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine::ui {

class Text : public Behaviour {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }

private:
    std::string text_;
};

}  // namespace engine::ui
