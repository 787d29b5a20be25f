#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/engine.h"

namespace engine {

void Canvas::bind(ClassBinder<Canvas>& b) {
    b.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFactor() const {
    const Screen& screen = engine().screen();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.width <= 0 || screen.height <= 0) return 1;
    float byWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
    float byHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
    return std::exp2(lerp(byWidth, byHeight, matchWidthOrHeight));
}

UiFrame Canvas::frame() const {
    const Screen& screen = engine().screen();
    float s = scaleFactor();
    return {{0, 0, static_cast<float>(screen.width) / s, static_cast<float>(screen.height) / s}, Affine2::scale(s)};
}

}  // namespace engine
