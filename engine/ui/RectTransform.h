// Where an interface element sits inside its parent rectangle: anchors, pivot, anchored position and size.
#pragma once

#include "engine/input/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiComponent.h"

namespace engine::ui {

class RectTransform : public UiComponent {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // This element's rectangle inside its parent's: the anchors mark a box in the parent, the size adds to
    // that box, and the anchored position is where the pivot sits from the point of the box it names.
    Rect Place(const Rect& parent) const;
    // The rectangle in canvas units, placed through every rect transform up to the root canvas (which
    // covers the screen); the whole screen when there is no canvas above.
    Rect CanvasRect() const;
    // The same in screen pixels.
    Rect ScreenRect() const;
    // Where the pivot lies on the screen, in pixels: the element's position as screen-overlay code reads it.
    Vector2 ScreenPosition() const;
    // Moves the element, through its anchored position, so that its pivot lies on this screen point.
    void SetScreenPosition(Vector2 screen);
};

// Inline: hit tests place every element of the interface at each press.
inline Rect RectTransform::Place(const Rect& parent) const {
    const float left = parent.x + parent.width * anchorMin.x;
    const float right = parent.x + parent.width * anchorMax.x;
    const float bottom = parent.y + parent.height * anchorMin.y;
    const float top = parent.y + parent.height * anchorMax.y;
    const float width = (right - left) + sizeDelta.x;
    const float height = (top - bottom) + sizeDelta.y;
    const float pivotX = left + (right - left) * pivot.x + anchoredPosition.x;
    const float pivotY = bottom + (top - bottom) * pivot.y + anchoredPosition.y;
    return Rect(pivotX - width * pivot.x, pivotY - height * pivot.y, width, height);
}

}  // namespace engine::ui
