/*
 * Pins the top-left corner of each placed child to that of the panel and sets its offset outright,
 * so repeated calls with unchanged input give the same layout.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void GridLayoutGroup::Arrange(float panelWidth) const {
    Transform* panel = transform();
    int index = 0;
    for (int i = 0; i < panel->childCount(); ++i) {
        GameObject* child = panel->GetChild(i)->gameObject();
        auto* rect = child->GetComponent<RectTransform>();
        // Skipped children use up no index, so they leave no gaps.
        if (!rect || !child->activeSelf()) continue;
        rect->anchorMin = rect->anchorMax = {0, 1};
        rect->pivot = {0, 1};
        rect->anchoredPosition = CellPosition(index++, panelWidth);
        rect->sizeDelta = cellSize;
    }
}

}  // namespace engine::ui
