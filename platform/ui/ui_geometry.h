#pragma once
// Flat 2D geometry of the interface: rectangles and the affine maps that carry an element's own
// rectangle onto the screen (pixels, origin bottom left).

#include <array>

#include "platform/core/math.h"

namespace engine {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so that two touching buttons both claim their shared edge.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const UiRect&) const = default;
};

// p' = (a*x + c*y + tx, b*x + d*y + ty)
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 scale(float s) { return {s, 0, 0, s, 0, 0}; }
    // Scale, then turn by `degrees` counter-clockwise, then move.
    static Affine2 trs(Vec2 t, float degrees, Vec2 s);

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const;  // this after o
    // False when the map squashes everything onto a line (a zero scale).
    bool inverse(Affine2& out) const;
    // How much a unit length grows along each local axis.
    Vec2 axisScale() const;
    float rotationDegrees() const;
};

// An element's rectangle in its own units (relative to its pivot) and the map to the screen.
struct UiFrame {
    UiRect local;
    Affine2 toScreen;
    std::array<Vec2, 4> screenCorners() const;  // bottom left, bottom right, top right, top left
    UiRect screenBounds() const;                // axis-aligned box around the corners
    bool containsScreenPoint(Vec2 p) const;
};

}  // namespace engine
