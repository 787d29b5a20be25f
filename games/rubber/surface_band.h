#pragma once
// Draws a standing band as a loop of rubber lying on the object it is stretched around, instead
// of the flat shape its template is placed and sized with. The object is the band's sibling
// "Body"; the band's placed shape still says where the band goes (its thin axis is the band's
// width, its plane the plane of the loop), and its collider and tag stay as they are, so cutting
// is unchanged. A band with no body beside it (a floor across a rack) keeps its flat shape.

#include "platform/core/engine.h"

namespace games::rubber {

class SurfaceBand : public engine::Component {
public:
    inline static const char* const kBodyName = "Body";
    // Off the surface, as a share of the band's width.
    static constexpr float kThicknessShare = 0.45f;

    void start() override;
};

}  // namespace games::rubber
