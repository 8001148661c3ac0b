// Lays the children of a panel out in a grid of equal cells, row by row from the top left.
#pragma once

#include <algorithm>

#include "engine/math/Vector2.h"
#include "engine/ui/UiComponent.h"

namespace engine::ui {

class GridLayoutGroup : public UiComponent {
public:
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    // Cells per row; 0 or less fits as many as the panel's width takes.
    int constraintCount = 0;

    // Where the cell of child `index` sits: its anchored position from the panel's top-left corner.
    Vector2 CellPosition(int index, float panelWidth) const {
        int perRow = constraintCount;
        if (perRow <= 0) {
            const float step = cellSize.x + spacing.x;
            perRow = step > 0 ? static_cast<int>(std::max(1.0f, (panelWidth + spacing.x) / step)) : 1;
        }
        const int row = index / perRow;
        const int column = index % perRow;
        return {column * (cellSize.x + spacing.x), -(row * (cellSize.y + spacing.y))};
    }

    // Places every active child with a rect transform in its cell, as the layout does whenever the cells
    // change.
    void Arrange(float panelWidth) const;
};

}  // namespace engine::ui
