/*
 * Reads the rectangle's width once at Start, then sets the cell size before arranging the grid, so
 * the layout uses it.
 */
#include "sdk/GridLayoutComponent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace QuillarySDK {

void GridLayoutComponent::Start() {
    width = _rectTransform->CanvasRect().width;
    if (auto* grid = GetComponent<engine::ui::GridLayoutGroup>()) {
        grid->cellSize = {width, 150};
        grid->Arrange(width);
    }
}

}  // namespace QuillarySDK
