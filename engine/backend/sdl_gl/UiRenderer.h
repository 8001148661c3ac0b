// The interface over the scene: every active screen canvas in sorting order, each element depth first (a
// parent under its children), drawn through Dear ImGui's draw lists in DejaVu Sans Bold with a soft shadow.
// Images fill their rectangle with their colour (a filled image up to its fill amount, from the left), or
// draw the generated picture their sprite names (UiShapes); labels wrap inside theirs in their colour, size
// and alignment, with rich-text markup when asked; a button's image shows its pressed and disabled looks;
// canvas groups fade their whole branch and a scaled transform scales its branch. Before them, in the world:
// world-space canvases, and labels and images with no canvas above them (each its own small canvas of
// kLooseWorldUnits per unit), laid out the same way and projected through the main camera, farthest first.
#pragma once

#include <string>
#include <vector>

#include "engine/backend/sdl_gl/RichText.h"
#include "engine/input/Rect.h"
#include "engine/math/Color.h"

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace engine {
class GameObject;
}

namespace engine::sdl_gl {
class WorldView;
}

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace engine::sdl_gl {

class UiRenderer {
public:
    // The looks of a button's image, as multipliers of its colour.
    static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    // World units per layout unit of an element standing in the world without a canvas: a 40-unit label
    // is 0.8 units tall, about the width of a worker.
    static constexpr float kLooseWorldUnits = 0.02f;

    // Needs the window's GL context current. fontFile is the regular face; its -Bold and -Oblique siblings
    // are used for markup when they exist. A font that cannot be read falls back to the built-in one.
    explicit UiRenderer(const std::string& fontFile);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws over whatever the bound framebuffer (width × height pixels) holds.
    void Draw(int width, int height);

    // Images and labels drawn in the last frame.
    int elementsDrawn() const { return elementsDrawn_; }
    bool usingFallbackFont() const { return fallbackFont_; }

private:
    enum Face { kRegular, kBold, kOblique, kFaces };
    struct Frame;
    struct Branch {
        float alpha;
        bool interactable;
    };
    void DrawNode(Frame& frame, GameObject& object, const Rect& parent, Branch branch, bool isRoot);
    void DrawInWorld(Frame& frame, const WorldView& view, GameObject& root);
    // True when it drew a shaped button that is pressed.
    bool DrawImage(Frame& frame, GameObject& object, const Rect& rect, const Branch& branch);
    void DrawText(Frame& frame, const ui::Text& text, const Rect& rect, const Branch& branch);
    ImFont* FontFor(float pixels, Face face) const;
    static bool Pressed(const ui::Button& button, const Rect& rect, const Frame& frame);

    ImGuiContext* context_ = nullptr;
    std::vector<ImFont*> fonts_[kFaces];  // per face, one per baked size, smallest first
    bool fallbackFont_ = false;
    int elementsDrawn_ = 0;
};

}  // namespace engine::sdl_gl
