#pragma once
// The root of an interface: covers the whole screen and scales its contents from a reference
// resolution, so a layout made for 540x960 fits any screen. With `scaleMode = Expand` (the
// default) the scale is the largest at which the whole reference rectangle fits the area laid
// out in, so nothing made for 540x960 overlaps or leaves a wider (a tablet) or shorter (a
// banner shown) screen; the spare room goes to the stretched elements. With
// `MatchWidthOrHeight`, `matchWidthOrHeight` picks what the scale follows: 0 the width, 1 the
// height, in between a blend (on a log scale, so that a screen twice as wide and half as high
// keeps scale 1 at 0.5).
//
// A canvas lays out inside the screen's safe area (the screen minus its insets: a notch, a
// home indicator, a showing banner), so elements anchored to an edge stay clear of what covers
// it and follow it when it comes and goes. `fitSafeArea = false` takes the whole screen (what
// covers the game itself, the advert's own strip and card).
//
// Canvases draw in order of `sortingOrder`, then of their place in the scene; elements of one
// canvas draw in hierarchy order (a child after its parent, later siblings on top).

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/ui/ui_geometry.h"

namespace engine {

enum class CanvasScaleMode { Expand, MatchWidthOrHeight };
template <>
struct EnumNames<CanvasScaleMode> {
    static constexpr std::pair<const char*, CanvasScaleMode> values[] = {
        {"Expand", CanvasScaleMode::Expand}, {"MatchWidthOrHeight", CanvasScaleMode::MatchWidthOrHeight}};
};

class Canvas : public Component {
public:
    Vec2 referenceResolution{540, 960};
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;
    bool fitSafeArea = true;

    static void bind(ClassBinder<Canvas>& b);

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The area laid out in (the safe area, or the screen), canvas units from the screen's bottom
    // left corner.
    UiFrame frame() const;
    // That area in screen pixels.
    UiRect pixelArea() const;
};

}  // namespace engine
