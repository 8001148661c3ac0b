// The hand is laid out on a unit box and drawn twice: a dark, slightly larger silhouette for the outline,
// then the tinted hand over it, so it reads on the bright site and on dark panels alike.
#include "engine/backend/sdl_gl/UiSprites.h"

#include <imgui.h>

#include <algorithm>

namespace engine::sdl_gl {

namespace {

struct Box {
    float x0, y0, x1, y1;  // in the unit box, y down
    float rounding;        // share of the box's smaller side
};

// Index finger, the three folded fingers, the palm, the thumb, then the cuff.
constexpr Box kHand[] = {
    {0.20f, 0.00f, 0.40f, 0.62f, 0.50f}, {0.40f, 0.36f, 0.58f, 0.62f, 0.50f},
    {0.56f, 0.40f, 0.73f, 0.64f, 0.50f}, {0.71f, 0.45f, 0.86f, 0.68f, 0.50f},
    {0.20f, 0.46f, 0.86f, 0.90f, 0.30f}, {0.04f, 0.50f, 0.30f, 0.74f, 0.50f},
};
constexpr Box kCuff{0.26f, 0.84f, 0.84f, 1.00f, 0.20f};

ImU32 Scale(unsigned int colour, float r, float g, float b) {
    ImVec4 c = ImGui::ColorConvertU32ToFloat4(colour);
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x * r, c.y * g, c.z * b, c.w));
}

void DrawFinger(ImDrawList* list, const ImVec2& a, const ImVec2& b, unsigned int colour) {
    const float w = b.x - a.x;
    const float h = b.y - a.y;
    const float outline = std::max(1.5f, std::min(w, h) * 0.045f);
    auto shape = [&](const Box& box, float grow, ImU32 fill) {
        const ImVec2 min(a.x + box.x0 * w - grow, a.y + box.y0 * h - grow);
        const ImVec2 max(a.x + box.x1 * w + grow, a.y + box.y1 * h + grow);
        const float round = std::min(max.x - min.x, max.y - min.y) * box.rounding;
        list->AddRectFilled(min, max, fill, round);
    };
    const ImU32 edge = Scale(colour, 0.16f, 0.17f, 0.22f);
    for (const Box& box : kHand) shape(box, outline, edge);
    shape(kCuff, outline, edge);
    for (const Box& box : kHand) shape(box, 0.0f, colour);
    // The cuff in the game's blue, the nail a touch darker than the skin.
    shape(kCuff, 0.0f, Scale(colour, 0.25f, 0.55f, 0.95f));
    shape({0.25f, 0.04f, 0.35f, 0.16f, 0.5f}, 0.0f, Scale(colour, 0.92f, 0.86f, 0.84f));
}

void DrawRing(ImDrawList* list, const ImVec2& a, const ImVec2& b, unsigned int colour) {
    const ImVec2 centre((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
    const float radius = std::min(b.x - a.x, b.y - a.y) * 0.5f;
    if (radius <= 1.0f) return;
    list->AddCircle(centre, radius * 0.9f, colour, 0, std::max(2.0f, radius * 0.16f));
}

}  // namespace

bool UiSprites::Draw(ImDrawList* list, std::string_view sprite, const ImVec2& topLeft,
                     const ImVec2& bottomRight, unsigned int colour) {
    if (sprite == "Finger") {
        DrawFinger(list, topLeft, bottomRight, colour);
        return true;
    }
    if (sprite == "Ring") {
        DrawRing(list, topLeft, bottomRight, colour);
        return true;
    }
    return false;
}

}  // namespace engine::sdl_gl
