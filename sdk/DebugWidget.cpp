/*
 * Tells a tap from a drag with one flag: pointer down clears it, any drag step sets it, and
 * pointer up opens the panel only if it is still clear. The position is saved when a drag ends and
 * restored on enable.
 */
#include "sdk/DebugWidget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"

namespace QuillarySDK {

using engine::PlayerPrefs;

void DebugWidget::OnEnable() {
    _panel->transform()->SetAsFirstSibling();
    // Checking X alone is enough, as OnEndDrag writes both keys together.
    if (PlayerPrefs::HasKey(POSITION_X))
        _panel->anchoredPosition = {PlayerPrefs::GetFloat(POSITION_X), PlayerPrefs::GetFloat(POSITION_Y)};
    else
        _panel->anchoredPosition = {_defaultPosition.x, _defaultPosition.y};
}

void DebugWidget::OnPointerDown(const engine::ui::PointerEventData&) { _isDrag = false; }

// The button's pivot goes to the pointer: the pointer is in pixels, the anchored position in canvas units.
void DebugWidget::OnDrag(const engine::ui::PointerEventData& eventData) {
    const engine::Rect screen = _panel->ScreenRect();
    const engine::Rect canvas = _panel->CanvasRect();
    // Guards the divisions below. For a button 100 canvas units wide that covers 50 pixels, a
    // pointer 10 pixels right of the pivot moves it 10 * 100 / 50 = 20 units.
    if (screen.width > 0 && screen.height > 0) {
        const engine::Vector2 pivot{screen.x + _panel->pivot.x * screen.width,
                                    screen.y + _panel->pivot.y * screen.height};
        _panel->anchoredPosition.x += (eventData.position.x - pivot.x) * canvas.width / screen.width;
        _panel->anchoredPosition.y += (eventData.position.y - pivot.y) * canvas.height / screen.height;
    }
    _isDrag = true;
}

void DebugWidget::OnEndDrag(const engine::ui::PointerEventData&) {
    PlayerPrefs::SetFloat(POSITION_X, _panel->anchoredPosition.x);
    PlayerPrefs::SetFloat(POSITION_Y, _panel->anchoredPosition.y);
}

void DebugWidget::OnPointerUp(const engine::ui::PointerEventData&) {
    if (!_isDrag && _debugPanel) _debugPanel->Instantiate();
}

}  // namespace QuillarySDK
