/*
 * Compares the child count with the one at the last arrangement in each late update and calls
 * Arrange only when they differ. A change of cell size, or a swap that keeps the count, needs the
 * Arrange operation itself.
 */
#include "games/pipe/grid_layout_pipe.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"

namespace games::pipe {

void GridLayoutPipe::bind(engine::ClassBinder<GridLayoutPipe>& b) {
    b.field("cellSize", &GridLayoutPipe::cellSize)
        .unit("pixels")
        .doc("size of each cell, in canvas units")
        .field("spacing", &GridLayoutPipe::spacing)
        .unit("pixels")
        .doc("gap between cells, in canvas units")
        .field("columns", &GridLayoutPipe::columns)
        .doc("cells per row");
    b.op("Arrange", &GridLayoutPipe::Arrange).doc("places the children in the grid");
}

void GridLayoutPipe::lateUpdate() {
    if (transform().childCount() != arranged_) Arrange();
}

void GridLayoutPipe::Arrange() {
    // A columns value of 0 or less counts as 1, which keeps the division and the remainder below
    // valid.
    const int perRow = std::max(1, columns);
    const float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
    int index = 0;
    for (int i = 0; i < transform().childCount(); ++i) {
        auto* cell = transform().child(i)->gameObject().getComponent<engine::RectTransform>();
        // A child without a RectTransform takes no cell, though arranged_ still counts it.
        if (!cell) continue;
        const int row = index / perRow, column = index % perRow;
        cell->anchorMin = {0.5f, 1};
        cell->anchorMax = {0.5f, 1};
        cell->sizeDelta = cellSize;
        // With 3 columns and the default sizes the steps are 166 and 186: the columns land at x
        // -166, 0 and 166, the first row at y -93 and the second at -279.
        cell->anchoredPosition = {(static_cast<float>(column) - static_cast<float>(perRow - 1) / 2) * stepX,
                                  -(static_cast<float>(row) + 0.5f) * stepY};
        ++index;
    }
    arranged_ = transform().childCount();
}

}  // namespace games::pipe
