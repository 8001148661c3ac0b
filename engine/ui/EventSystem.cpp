// Hit testing walks the canvases and their elements in the order they are drawn and keeps the last hit, so
// what lies on top wins. Handlers are looked up from the hit element towards its root, the nearest wins.
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// An element carries one graphic, an image or a label; the object keeps its lookups, so a hit test of the
// whole interface costs no type tests.
bool TakesPresses(const GameObject& object) {
    // An image that is disabled or not a raycast target does not settle the matter; a label on the
    // same object is still asked.
    if (const auto* image = object.GetComponent<Image>(); image && image->isActiveAndEnabled())
        if (image->raycastTarget) return true;
    if (const auto* text = object.GetComponent<Text>(); text && text->isActiveAndEnabled())
        if (text->raycastTarget) return true;
    return false;
}

// A hit is overwritten rather than returned at once, because children and later siblings come
// after what they cover. Children are tested even where they stick out of their parent's
// rectangle.
void Walk(GameObject& object, const Rect& parent, bool isRoot, Vector2 point, GameObject*& hit) {
    if (!object.activeInHierarchy()) return;
    // Leaving here skips the whole branch, so even a raycast target below such a group cannot be
    // hit. A disabled group has no say.
    if (auto* group = object.GetComponent<CanvasGroup>();
        group && group->isActiveAndEnabled() && !group->blocksRaycasts)
        return;
    Rect rect = parent;
    // The root keeps the full canvas rectangle whatever its own rect transform holds, as in
    // RectTransform::CanvasRect. An object without a rect transform hands its parent's rectangle
    // on to its children.
    if (!isRoot)
        if (auto* transform = object.GetComponent<RectTransform>()) rect = transform->Place(parent);
    if (rect.Contains(point) && TakesPresses(object)) hit = &object;
    for (Transform* child : object.transform()->children())
        Walk(*child->gameObject(), rect, false, point, hit);
}

template <class H>
H* FindHandler(GameObject* object) {
    // A null object gives null, so the result of a missed raycast can be passed straight in.
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        for (const auto& component : t->gameObject()->components()) {
            if (!component->IsAlive()) continue;
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            // A disabled handler is passed over and the search goes on upwards, so a parent's
            // handler can take its place.
            if (behaviour && !behaviour->isActiveAndEnabled()) continue;
            if (auto* handler = dynamic_cast<H*>(component.get())) return handler;
        }
    return nullptr;
}

}  // namespace

GameObject* EventSystem::RaycastTopmost(Vector2 screen) {
    if (!Runtime::Exists()) return nullptr;
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->IsAlive() || !canvas->isActiveAndEnabled() ||
            canvas->renderMode == RenderMode::WorldSpace)
            continue;
        const Transform* parent = canvas->transform()->parent();
        // A nested canvas is reached by the walk of the canvas above it; listing it here too would
        // test it twice, and against the full screen. Its own sortingOrder plays no part.
        if (parent && parent->gameObject()->GetComponentInParent<Canvas>()) continue;
        canvases.push_back(canvas);
    }
    // Ascending order puts the topmost canvas last. Stability matters for equal orders: they stay
    // in creation order, so the canvas made later wins.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    GameObject* hit = nullptr;
    for (Canvas* canvas : canvases) {
        const float scale = canvas->scaleFactor();
        // Rectangles are in canvas units, so the pixel point is converted: at scale 0.5, pixel
        // (270, 480) becomes (540, 960).
        const Vector2 point{screen.x / scale, screen.y / scale};
        GameObject* canvasHit = nullptr;
        Walk(*canvas->gameObject(), canvas->rootRect(), true, point, canvasHit);
        if (canvasHit) hit = canvasHit;
    }
    return hit;
}

bool EventSystem::IsPointerOverGameObject(Vector2 screen) { return RaycastTopmost(screen) != nullptr; }

void EventSystem::OnEnable() {
    current_ = this;
    Input::onPointer().Add(this, &EventSystem::OnPointer);
}

void EventSystem::OnDisable() {
    Input::onPointer().Remove(this, &EventSystem::OnPointer);
    // Forgetting the press means a release that arrives after re-enabling reaches no handler and
    // clicks nothing.
    pressed_.reset();
    // Another system enabled since may have become current, and must stay so.
    if (current_ == this) current_ = nullptr;
}

void EventSystem::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

void EventSystem::OnPointer(const PointerEvent& event) {
    const Vector2 position{event.position.x, event.position.y};
    data_.delta = {event.delta.x, event.delta.y};
    data_.position = position;
    switch (event.phase) {
        case PointerPhase::Down: {
            data_.pressPosition = position;
            data_.dragging = false;
            GameObject* hit = RaycastTopmost(position);
            // Drags and the release go to this object even when the pointer has left it.
            pressed_ = hit;
            if (auto* handler = FindHandler<IPointerDownHandler>(hit))
                Runtime::Guard(this, "OnPointerDown", [&] { handler->OnPointerDown(data_); });
            break;
        }
        case PointerPhase::Drag: {
            GameObject* target = pressed_.get();
            if (!target) break;
            if (!data_.dragging) {
                const float dx = position.x - data_.pressPosition.x;
                const float dy = position.y - data_.pressPosition.y;
                // Squared lengths are compared, measured from the press point. With the threshold
                // at 10, a move of (6, 7) gives 85 and waits, while (6, 8) gives 100 and starts
                // the drag. Coming back closer does not end it.
                if (dx * dx + dy * dy < dragThreshold * dragThreshold) break;
                data_.dragging = true;
            }
            if (auto* handler = FindHandler<IDragHandler>(target))
                Runtime::Guard(this, "OnDrag", [&] { handler->OnDrag(data_); });
            break;
        }
        case PointerPhase::Up: {
            GameObject* target = pressed_.get();
            pressed_.reset();
            if (!target) break;
            // Pointer-up runs first, then end-of-drag or the click. The dragging flag is still set
            // during both handlers, so they can tell a drag from a tap.
            if (auto* handler = FindHandler<IPointerUpHandler>(target))
                Runtime::Guard(this, "OnPointerUp", [&] { handler->OnPointerUp(data_); });
            if (data_.dragging) {
                if (auto* handler = FindHandler<IEndDragHandler>(target))
                    Runtime::Guard(this, "OnEndDrag", [&] { handler->OnEndDrag(data_); });
            }
            // A click needs the release over the same element it was pressed on, without a drag between.
            if (!data_.dragging && RaycastTopmost(position) == target)
                if (auto* button = FindHandler<Button>(target))
                    Runtime::Guard(this, "onClick", [&] {
                        // A button that is not interactable refuses the click and leaves the
                        // selection where it was.
                        if (button->Click()) button->Select();
                    });
            data_.dragging = false;
            break;
        }
    }
}

}  // namespace engine::ui
