// Hit testing goes through the canvases and their elements in the order they are drawn and keeps the last
// hit, so what lies on top wins. Handlers are looked up from the hit element towards its root, the nearest
// wins.
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// The interface's elements that hit tests look at, flattened in the order they are drawn: which objects
// are active, where they hang and which components they carry only change with the scene's structure stamp,
// so the walk and the component lookups are done once per change. What content may write at any time (the
// rectangles, groups' and graphics' flags, the canvases' order) is read afresh at every test.
struct HitNode {
    GameObject* object;
    const RectTransform* rect;
    const CanvasGroup* group;
    const Image* image;
    const Text* text;
    int parent;  // -1 for a canvas's own object
    int end;     // one past this node's subtree
};
struct HitCanvas {
    Canvas* canvas;
    int begin;
    int end;
};
struct WatchedCanvas {
    const Canvas* canvas;
    RenderMode renderMode;
    int sortingOrder;
};
struct WatchedScene {
    const Scene* scene;
    std::uint64_t stamp;
};
struct HitTargets {
    std::uint64_t stamp = 0;
    bool built = false;
    std::vector<HitNode> nodes;
    std::vector<HitCanvas> canvases;
    std::vector<WatchedCanvas> watched;
    // The scenes of the canvases that are not in the world: changes elsewhere (the game's own objects
    // coming and going) leave the list as it is.
    std::vector<WatchedScene> scenes;
    std::vector<Rect> rects;
};

HitTargets& Targets() {
    static HitTargets targets;
    return targets;
}

void Flatten(GameObject& object, int parent, std::vector<HitNode>& nodes) {
    if (!object.activeInHierarchy()) return;
    const int index = static_cast<int>(nodes.size());
    nodes.push_back({&object, object.GetComponent<RectTransform>(), object.GetComponent<CanvasGroup>(),
                     object.GetComponent<Image>(), object.GetComponent<Text>(), parent, 0});
    for (Transform* child : object.transform()->children()) Flatten(*child->gameObject(), index, nodes);
    HitNode& node = nodes[static_cast<std::size_t>(index)];
    node.end = static_cast<int>(nodes.size());
    // A branch with nothing that could ever take a press (labels and images are kept, whatever their flags
    // say now) is left out: it cannot be hit, and its rectangles place nothing that can.
    if (node.end == index + 1 && !node.image && !node.text) nodes.pop_back();
}

void Build(HitTargets& targets) {
    targets.nodes.clear();
    targets.canvases.clear();
    targets.watched.clear();
    targets.scenes.clear();
    std::vector<Canvas*> roots;
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->IsAlive()) continue;
        targets.watched.push_back({canvas, canvas->renderMode, canvas->sortingOrder});
        if (canvas->renderMode == RenderMode::WorldSpace) continue;
        const Scene* scene = canvas->gameObject()->scene();
        if (scene && std::none_of(targets.scenes.begin(), targets.scenes.end(),
                                  [scene](const WatchedScene& w) { return w.scene == scene; }))
            targets.scenes.push_back({scene, scene->structureStamp()});
        if (!canvas->isActiveAndEnabled()) continue;
        const Transform* parent = canvas->transform()->parent();
        if (parent && parent->gameObject()->GetComponentInParent<Canvas>()) continue;
        roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : roots) {
        const int begin = static_cast<int>(targets.nodes.size());
        Flatten(*canvas->gameObject(), -1, targets.nodes);
        targets.canvases.push_back({canvas, begin, static_cast<int>(targets.nodes.size())});
    }
    targets.rects.resize(targets.nodes.size());
    targets.stamp = GameObject::StructureStamp();
    targets.built = true;
}

bool Current(const HitTargets& targets) {
    if (!targets.built || targets.stamp != GameObject::StructureStamp()) return false;
    for (const WatchedScene& w : targets.scenes)
        if (w.scene->structureStamp() != w.stamp) return false;
    for (const WatchedCanvas& w : targets.watched)
        if (w.canvas->renderMode != w.renderMode || w.canvas->sortingOrder != w.sortingOrder) return false;
    return true;
}

bool TakesPresses(const HitNode& node) {
    return (node.image && node.image->enabled() && node.image->raycastTarget) ||
           (node.text && node.text->enabled() && node.text->raycastTarget);
}

template <class H>
H* FindHandler(GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        GameObject* at = t->gameObject();
        // The object keeps its lookups: most have no handler of the kind, and most that do have it live.
        H* first = at->GetComponent<H>();
        if (!first) continue;
        const auto* behaviour = dynamic_cast<const Behaviour*>(first);
        if (!behaviour || behaviour->isActiveAndEnabled()) return first;
        for (const auto& component : at->components()) {
            if (!component->IsAlive()) continue;
            auto* b = dynamic_cast<Behaviour*>(component.get());
            if (b && !b->isActiveAndEnabled()) continue;
            if (auto* handler = dynamic_cast<H*>(component.get())) return handler;
        }
    }
    return nullptr;
}

}  // namespace

GameObject* EventSystem::RaycastTopmost(Vector2 screen) {
    if (!Runtime::Exists()) return nullptr;
    HitTargets& targets = Targets();
    if (!Current(targets)) Build(targets);
    // What lies on top wins: the last hit in drawing order.
    GameObject* hit = nullptr;
    for (const HitCanvas& canvas : targets.canvases) {
        const float scale = canvas.canvas->scaleFactor();
        const Vector2 point{screen.x / scale, screen.y / scale};
        GameObject* canvasHit = nullptr;
        for (int i = canvas.begin; i < canvas.end;) {
            const HitNode& node = targets.nodes[static_cast<std::size_t>(i)];
            if (node.group && node.group->enabled() && !node.group->blocksRaycasts) {
                i = node.end;
                continue;
            }
            Rect& rect = targets.rects[static_cast<std::size_t>(i)];
            if (node.parent < 0)
                rect = canvas.canvas->rootRect();
            else {
                const Rect& parent = targets.rects[static_cast<std::size_t>(node.parent)];
                rect = node.rect ? node.rect->Place(parent) : parent;
            }
            if (rect.Contains(point) && TakesPresses(node)) canvasHit = node.object;
            ++i;
        }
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
