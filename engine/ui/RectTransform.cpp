// Placing a rect transform in its parent, its canvas and on the screen.
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {

// Screen pixels per canvas unit of the root canvas above the element (1 without one).
float RootScale(const RectTransform& element) {
    // The walk does not stop at the first canvas: the outermost one sets the scale, as it does in
    // CanvasRect.
    const Canvas* root = nullptr;
    for (const Transform* t = element.gameObject()->transform(); t; t = t->parent())
        if (const auto* canvas = t->gameObject()->GetComponent<Canvas>()) root = canvas;
    return root ? root->scaleFactor() : 1.0f;
}

}  // namespace

Rect RectTransform::CanvasRect() const {
    // The chain from the root canvas down to this element; the root canvas itself covers the screen.
    std::vector<const RectTransform*> chain;
    const Canvas* root = nullptr;
    for (const Transform* t = gameObject()->transform(); t; t = t->parent()) {
        const GameObject* object = t->gameObject();
        if (const auto* canvas = object->GetComponent<Canvas>()) root = canvas;
        if (const auto* rect = object->GetComponent<RectTransform>()) chain.push_back(rect);
    }
    Rect area = root ? root->rootRect() : Rect(0, 0, float(Screen::width()), float(Screen::height()));
    const GameObject* rootObject = root ? root->gameObject() : nullptr;
    // The chain was gathered from the element upwards, so it is read backwards to place each
    // parent before its child. The root canvas is left out because rootRect already stands for it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->gameObject() != rootObject) area = (*it)->Place(area);
    return area;
}

Rect RectTransform::ScreenRect() const {
    const float scale = RootScale(*this);
    const Rect r = CanvasRect();
    return Rect(r.x * scale, r.y * scale, r.width * scale, r.height * scale);
}

Vector2 RectTransform::ScreenPosition() const {
    const Rect r = ScreenRect();
    return {r.x + r.width * pivot.x, r.y + r.height * pivot.y};
}

void RectTransform::SetScreenPosition(Vector2 screen) {
    const float scale = RootScale(*this);
    const Vector2 now = ScreenPosition();
    anchoredPosition.x += (screen.x - now.x) / scale;
    anchoredPosition.y += (screen.y - now.y) / scale;
}

}  // namespace engine::ui
