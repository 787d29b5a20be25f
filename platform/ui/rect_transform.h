#pragma once
// Where an interface element sits: a rectangle placed inside its parent's rectangle.
//
// The anchors are points of the parent's rectangle (0..1 of its width and height); when both
// are equal the element keeps its size, otherwise it stretches with the parent between them.
// `sizeDelta` is the size beyond the anchors' span, `anchoredPosition` moves the pivot away from
// its anchor point, and the pivot (0..1 of the element's own size) is where it turns and scales.
// Units are canvas units (reference pixels).
//
// The object's Transform adds to that: its local position (x, y) is an offset in canvas units
// (tweens and animations move interface elements through it), its z rotation turns the element
// and its x/y scale sizes it, both about the pivot.

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/ui/ui_geometry.h"

namespace engine {

class Canvas;
class GameObject;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    static void bind(ClassBinder<RectTransform>& b);

    // Own rectangle (relative to the pivot, canvas units) and its map to screen pixels,
    // computed from the parent chain on each call.
    UiFrame frame() const;
    UiRect rect() const { return frame().local; }
    Vec2 size() const { return rect().size(); }
    // Axis-aligned pixel box around the element on screen.
    UiRect screenRect() const { return frame().screenBounds(); }
    bool containsScreenPoint(Vec2 p) const { return frame().containsScreenPoint(p); }
    // Changes sizeDelta so that the element gets this size under its current anchors.
    void setSize(Vec2 size);
    // The canvas this element belongs to, or null.
    Canvas* canvas() const;
};

// The frame of an element inside its parent's frame (the drawing walks the tree with it).
UiFrame placeInFrame(const RectTransform& element, const UiFrame& parent);

// The frame of any object in an interface: a canvas's is the whole screen, an element's comes
// from its RectTransform, and an object with neither passes on its parent's. Objects outside
// every canvas sit in the screen at scale 1.
UiFrame uiFrameOf(const GameObject& object);

}  // namespace engine
