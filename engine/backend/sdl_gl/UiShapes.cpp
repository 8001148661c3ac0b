// Each picture is a few filled shapes; sizes scale with the box so a shape reads the same at any size.
#include "engine/backend/sdl_gl/UiShapes.h"

#include <imgui.h>

#include <algorithm>

namespace engine::sdl_gl {

namespace {

// Takes float channels that tinting may have pushed outside 0 to 1 and limits each of them before
// packing.
ImU32 Pack(const Color& c) {
    auto clamp = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return ImGui::ColorConvertFloat4ToU32(ImVec4(clamp(c.r), clamp(c.g), clamp(c.b), clamp(c.a)));
}

// Alpha is left as it is, so a button's darkened edge stays exactly as opaque as its face. Tinted
// below multiplies alpha too, so a half-transparent tint fades each layer of the coin.
Color Scaled(const Color& c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }
Color Tinted(const Color& c, const Color& by) { return {c.r * by.r, c.g * by.g, c.b * by.b, c.a * by.a}; }

// A share of the shorter side, so long boxes keep modest corners; an inverted box gives 0 rather
// than a negative radius.
float Radius(ImVec2 min, ImVec2 max, float share) {
    return std::max(0.0f, std::min(max.x - min.x, max.y - min.y) * share);
}

}  // namespace

bool UiShapes::Known(std::string_view sprite) {
    return sprite == kRounded || sprite == kPill || sprite == kButton || sprite == kCoin;
}

// The 3-pixel floor takes over below a height of about 35, keeping the edge visible on small
// buttons. At 100 pixels the edge is 8.5 and a press sinks 5.1, which leaves 3.4 in view.
float UiShapes::ButtonEdge(float height) { return std::max(3.0f, height * 0.085f); }
float UiShapes::ButtonPress(float height) { return ButtonEdge(height) * 0.6f; }

void UiShapes::Rounded(ImDrawList* list, ImVec2 min, ImVec2 max, const Color& color) {
    list->AddRectFilled(min, max, Pack(color), std::min(Radius(min, max, 0.2f), 28.0f));
}

void UiShapes::Pill(ImDrawList* list, ImVec2 min, ImVec2 max, const Color& color, float fill) {
    const float height = max.y - min.y;
    const float width = max.x - min.x;
    // An empty gauge has to leave here, since the formula below would still draw a full cap for a
    // fill of 0.
    if (fill <= 0.0f || width <= 0.0f || height <= 0.0f) return;
    // The end stays round however little is filled: the fill grows from one cap's width to the whole.
    const float cap = std::min(height, width);
    // A 200 by 40 pill at half fill ends at 40 + 160 * 0.5 = 120 pixels from its left side. Fill
    // above 1 counts as 1.
    const float right = min.x + cap + (width - cap) * std::min(fill, 1.0f);
    list->AddRectFilled(min, ImVec2(right, max.y), Pack(color), height * 0.5f);
}

void UiShapes::Button(ImDrawList* list, ImVec2 min, ImVec2 max, const Color& color, bool pressed) {
    const float height = max.y - min.y;
    const float edge = ButtonEdge(height);
    // Only the edge's bottom moves up on a press; the face is drawn in the same place either way,
    // so moving the button down is left to the caller.
    const float sink = pressed ? ButtonPress(height) : 0.0f;
    const float radius = std::min(Radius(min, max, 0.18f), 26.0f);
    // The edge under the face, its bottom fixed to the ground: pressing leaves less of it in view.
    list->AddRectFilled(ImVec2(min.x, min.y + edge), ImVec2(max.x, max.y - sink), Pack(Scaled(color, 0.62f)),
                        radius);
    const ImVec2 faceMax(max.x, max.y - edge);
    list->AddRectFilled(min, faceMax, Pack(color), radius);
    // A soft shine on the face's upper half.
    Color shine{1, 1, 1, 0.1f * color.a};
    // Keeps the shine clear of the face's rounded corners.
    const float inset = std::max(3.0f, radius * 0.3f);
    list->AddRectFilled(ImVec2(min.x + inset, min.y + inset * 0.6f),
                        ImVec2(max.x - inset, min.y + (faceMax.y - min.y) * 0.34f), Pack(shine),
                        radius * 0.7f);
}

void UiShapes::Coin(ImDrawList* list, ImVec2 min, ImVec2 max, const Color& tint) {
    const float r = std::max(1.0f, std::min(max.x - min.x, max.y - min.y) * 0.5f);
    const ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    // Small coins need fewer sides: a radius of 20 gets 24, and from about 34 upward the count
    // stays at 40.
    const int segments = std::clamp(int(r * 1.2f), 12, 40);
    // Layers go back to front: the dark rim, shifted down to suggest thickness, then body, face,
    // inner ring and highlight.
    list->AddCircleFilled(ImVec2(c.x, c.y + r * 0.1f), r, Pack(Tinted({0.55f, 0.33f, 0.02f, 1}, tint)),
                          segments);
    list->AddCircleFilled(c, r, Pack(Tinted({0.86f, 0.56f, 0.06f, 1}, tint)), segments);
    list->AddCircleFilled(c, r * 0.8f, Pack(Tinted({1.0f, 0.8f, 0.16f, 1}, tint)), segments);
    list->AddCircle(c, r * 0.58f, Pack(Tinted({0.9f, 0.62f, 0.08f, 1}, tint)), segments,
                    std::max(1.0f, r * 0.1f));
    list->AddCircleFilled(ImVec2(c.x - r * 0.32f, c.y - r * 0.34f), r * 0.2f,
                          Pack(Tinted({1, 1, 0.9f, 0.75f}, tint)), 12);
}

// Each channel moves 80 % of the way to the weighted grey and is then darkened to 80 %. Pure red
// has grey 0.3, so its red becomes 0.352 and its green and blue 0.192. Alpha is kept.
Color UiShapes::Desaturated(const Color& color) {
    const float grey = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
    auto drain = [grey](float v) { return (v + (grey - v) * 0.8f) * 0.8f; };
    return {drain(color.r), drain(color.g), drain(color.b), color.a};
}

}  // namespace engine::sdl_gl
