// Sprites of the interface drawn from shapes instead of pictures: an image that names one of them draws it
// inside its rectangle, tinted by its colour. "Finger" is a pointing hand, its fingertip at 30 % of the
// width along the top edge; "Ring" is a round ring that fills the rectangle.
#pragma once

#include <string_view>

struct ImDrawList;
struct ImVec2;

namespace engine::sdl_gl {

class UiSprites {
public:
    UiSprites() = delete;

    // Draws the named sprite between two corners in draw-list pixels (y down); false for an unknown name,
    // which the caller then draws as a plain rectangle.
    static bool Draw(ImDrawList* list, std::string_view sprite, const ImVec2& topLeft,
                     const ImVec2& bottomRight, unsigned int colour);
};

}  // namespace engine::sdl_gl
