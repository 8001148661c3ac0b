// The safe area becomes the target's anchors as shares of the screen.
#include "interface/SafeAreaFitter.h"

#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"

namespace marrowick::Runtime::UI {

void SafeAreaFitter::Fit() {
    // A screen with no size yet (a window still being made) has no shares to give.
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (!m_target || width <= 0 || height <= 0) return;
    const engine::Rect area = engine::Screen::safeArea();
    const float w = float(width);
    const float h = float(height);
    m_target->anchorMin = {area.x / w, area.y / h};
    m_target->anchorMax = {(area.x + area.width) / w, (area.y + area.height) / h};
}

}  // namespace marrowick::Runtime::UI
