// A text label of the interface: its text, colour, size and alignment. With rich text on, the backend reads
// simple markup (<b>, <color=...>) in the text; the text itself is stored as written.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/UiComponent.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public UiComponent {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }

    Color color = Color::white;
    bool richText = false;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool raycastTarget = false;

private:
    std::string text_;
};

}  // namespace engine::ui
