#pragma once
// Lays the interface elements under its object out in rows of `columns` cells, from the top
// centre of its rectangle down, in child order. The shop's entries are made at run time, so the
// layout follows the children whenever their number changes.

#include "platform/core/engine.h"

namespace games::pipe {

class GridLayoutPipe : public engine::Component {
public:
    engine::Vec2 cellSize{150, 170};
    engine::Vec2 spacing{16, 16};
    int columns = 3;

    static void bind(engine::ClassBinder<GridLayoutPipe>& b);

    void lateUpdate() override;
    void Arrange();

private:
    int arranged_ = -1;  // child count at the last arrangement
};

}  // namespace games::pipe
