/*
 * Turns the current screen size into the frame that interface elements are placed in. The pixel
 * area comes first, the scale follows from it, and the frame combines both. Nothing is cached, so
 * a resize or a change of insets shows at the next call.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace engine {

void Canvas::bind(ClassBinder<Canvas>& b) {
    b.field("referenceResolution", &Canvas::referenceResolution)
        .unit("pixels")
        .doc("the screen size the layout was made for")
        .field("scaleMode", &Canvas::scaleMode)
        .doc("how the canvas scales the layout to the screen")
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .unit("0 to 1")
        .doc("what a MatchWidthOrHeight scale follows: 0 the width, 1 the height")
        .field("sortingOrder", &Canvas::sortingOrder)
        .doc("canvases draw in rising order")
        .field("fitSafeArea", &Canvas::fitSafeArea)
        .doc("lays the canvas out inside the screen's safe area");
}

UiRect Canvas::pixelArea() const {
    const Screen& screen = engine().screen();
    UiRect all{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    if (!fitSafeArea) return all;
    ScreenInsets in = screen.insets();
    // Insets larger than the screen give a size of 0, not a negative one.
    return {in.left, in.bottom, std::max(0.0f, all.width - in.left - in.right), std::max(0.0f, all.height - in.bottom - in.top)};
}

float Canvas::scaleFactor() const {
    UiRect area = pixelArea();
    // Keeps zero and negative sizes out of the divisions and logarithms below, and gives frame() a
    // divisor that is not zero.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || area.width <= 0 || area.height <= 0) return 1;
    float byWidth = std::log2(area.width / referenceResolution.x);
    float byHeight = std::log2(area.height / referenceResolution.y);
    // The smaller logarithm belongs to the smaller ratio. For 540x960 on an area of 1080x1440 the
    // ratios are 2 and 1.5, so the scale is 1.5.
    if (scaleMode == CanvasScaleMode::Expand) return std::exp2(std::min(byWidth, byHeight));
    // On an area of 1080x960 the logarithms are 1 and 0; a match of 0.5 gives 2^0.5, about 1.41.
    return std::exp2(lerp(byWidth, byHeight, matchWidthOrHeight));
}

UiFrame Canvas::frame() const {
    UiRect area = pixelArea();
    float s = scaleFactor();
    // The rectangle is divided by the scale and the map multiplies it back: 1080 pixels at scale 2
    // are 540 units.
    return {{area.x / s, area.y / s, area.width / s, area.height / s}, Affine2::scale(s)};
}

}  // namespace engine
