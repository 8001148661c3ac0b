// The SDK's draggable debug button: it comes back where it was left, a tap opens a debug panel, a drag moves
// it. Only developer mode places one.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Template;
}
namespace engine::ui {
class RectTransform;
}

namespace QuillarySDK {

class DebugWidget : public engine::Behaviour,
                    public engine::ui::IDragHandler,
                    public engine::ui::IEndDragHandler,
                    public engine::ui::IPointerUpHandler,
                    public engine::ui::IPointerDownHandler {
public:
    static constexpr const char* POSITION_X = "Quillary.DebugWidgetPositionX";
    static constexpr const char* POSITION_Y = "Quillary.DebugWidgetPositionY";

    // Set in content.
    const engine::Template* _debugPanel = nullptr;
    engine::ui::RectTransform* _panel = nullptr;
    engine::Vector3 _defaultPosition;

    void OnEnable() override;
    void OnDrag(const engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(const engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(const engine::ui::PointerEventData& eventData) override;
    void OnPointerDown(const engine::ui::PointerEventData& eventData) override;

private:
    bool _isDrag = false;
};

}  // namespace QuillarySDK
