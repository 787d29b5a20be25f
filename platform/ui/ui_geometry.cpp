/*
 * Builds, combines and undoes the affine maps of interface elements, then uses them to find an
 * element's corners and bounding box on screen and to test points against it.
 */
#include "platform/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The columns are the turned axes times their scale: 90 degrees with scale (2, 1) sends (1, 0) to
// (0, 2).
Affine2 Affine2::trs(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// `out` must be a different object, since it is written while this map is still being read; on
// failure it is left untouched.
bool Affine2::inverse(Affine2& out) const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    // Uses the inverse's own a to d, so it has to come after them.
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

Vec2 Affine2::axisScale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }

float Affine2::rotationDegrees() const { return std::atan2(b, a) * kRad2Deg; }

std::array<Vec2, 4> UiFrame::screenCorners() const {
    return {toScreen.apply(local.min()), toScreen.apply({local.x + local.width, local.y}), toScreen.apply(local.max()),
            toScreen.apply({local.x, local.y + local.height})};
}

UiRect UiFrame::screenBounds() const {
    auto corners = screenCorners();
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Takes the point back into local units, so a turned element is tested by its true shape, not its
// bounding box. An element scaled to zero contains no point.
bool UiFrame::containsScreenPoint(Vec2 p) const {
    Affine2 back;
    if (!toScreen.inverse(back)) return false;
    return local.contains(back.apply(p));
}

}  // namespace engine
