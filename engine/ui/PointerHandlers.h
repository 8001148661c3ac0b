// What an interface element does when the pointer presses, drags or releases on it. A component takes part
// by deriving from the handler it wants; the EventSystem finds it on the pressed object or its parents.
#pragma once

#include "engine/math/Vector2.h"

namespace engine::ui {

struct PointerEventData {
    Vector2 position;       // pixels, origin bottom-left
    Vector2 delta;          // since the previous event
    Vector2 pressPosition;  // where the press began
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
