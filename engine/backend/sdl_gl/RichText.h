// A label's text cut into runs of one look each. With rich text on, <b>, <i>, <color=...> and <size=...>
// (each closed by its </...>) change the look of what they enclose, and <sprite=NAME> stands a small picture
// of the text's size in the line (the coin beside an amount); a tag that is not one of these, or not closed
// properly, stays in the text as written, as the toolkit shows it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine::sdl_gl {

class RichText {
public:
    struct Style {
        Color color = Color::white;
        bool bold = false;
        bool italic = false;
        float size = 32;  // canvas units
        // A picture by name in place of text (the run's text is then empty).
        std::string sprite;
        friend bool operator==(const Style&, const Style&) = default;
    };
    struct Run {
        std::string text;
        Style style;
        friend bool operator==(const Run&, const Run&) = default;
    };

    // Plain text is one run in the label's own look; empty text gives no run.
    static std::vector<Run> Parse(std::string_view text, const Style& base, bool rich);
    // "#RRGGBB", "#RRGGBBAA" or one of the toolkit's colour names; false for anything else.
    static bool ParseColor(std::string_view value, Color& color);
};

}  // namespace engine::sdl_gl
