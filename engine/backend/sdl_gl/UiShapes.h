// The interface's generated pictures, drawn straight into a draw list: rounded panels, pill gauges,
// buttons with a darker lower edge that sink when pressed, and the gold coin. An image asks for one by its
// sprite name; the plain rectangle is the default.
#pragma once

#include <string_view>

#include "engine/math/Color.h"

struct ImDrawList;
struct ImVec2;

namespace engine::sdl_gl {

class UiShapes {
public:
    UiShapes() = delete;

    // The sprite names images use.
    static constexpr std::string_view kRounded = "Rounded";
    static constexpr std::string_view kPill = "Pill";
    static constexpr std::string_view kButton = "Button";
    static constexpr std::string_view kCoin = "Coin";

    static bool Known(std::string_view sprite);

    // How far a button's face sits above its lower edge, and how far a press sinks it, in pixels.
    static float ButtonEdge(float height);
    static float ButtonPress(float height);

    // min and max are the top-left and bottom-right corners in pixels. `fill` cuts pills from the left.
    static void Rounded(ImDrawList* list, ImVec2 min, ImVec2 max, const Color& color);
    static void Pill(ImDrawList* list, ImVec2 min, ImVec2 max, const Color& color, float fill = 1.0f);
    // Drawn where the unpressed button lies; a pressed one is drawn as its edge would look once the whole
    // button has sunk by ButtonPress.
    static void Button(ImDrawList* list, ImVec2 min, ImVec2 max, const Color& color, bool pressed);
    // Fitted into the box, centred; the colour tints it (white: gold as minted).
    static void Coin(ImDrawList* list, ImVec2 min, ImVec2 max, const Color& tint);

    // The looks of a button the player cannot use: the colour drained toward grey.
    static Color Desaturated(const Color& color);
};

}  // namespace engine::sdl_gl
