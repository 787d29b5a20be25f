/*
 * Keeps a trail's points, oldest first, and derives width and colour from a point's age.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/core/transform.h"

namespace engine {

Vec3 TrailRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::sample(double now) {
    const double life = std::max(0.0f, time);
    // Expiry runs before the `emitting` test, so a stopped trail still fades out.
    size_t expired = 0;
    while (expired < points_.size() && now - points_[expired].time > life) ++expired;
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
    if (!emitting) return;
    Vec3 at = transform().position();
    // The 1e-5 floor stops a resting object from adding points when minVertexDistance is 0.
    if (points_.empty() || distance(points_.back().position, at) >= std::max(minVertexDistance, 1e-5f))
        points_.push_back({at, now});
}

float TrailRenderer::widthAt(float age) const {
    // With time 2, age 0.5 and widths 1 to 0, t is 0.25 and the width 0.75.
    float t = time > 0 ? clamp01(age / time) : 1.0f;
    return lerpUnclamped(startWidth, endWidth, t);
}

Color TrailRenderer::colorAt(float age) const { return lerp(startColor, endColor, time > 0 ? age / time : 1.0f); }

}  // namespace engine
