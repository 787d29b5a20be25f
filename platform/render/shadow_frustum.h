#pragma once
// Where the directional light's shadow map looks: an orthographic box along the light, as small
// as covers both the shadow casters and the part of the camera's view that shadows reach, so
// that the map's texels go to what is seen.

#include <limits>

#include "platform/core/math.h"

namespace engine {

class Camera;

struct Box3 {
    Vec3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    void add(const Vec3& p);
    void add(const Box3& b);
    // The box around `local` moved by `matrix` (which may rotate and scale it).
    static Box3 transformed(const Mat4& matrix, const Vec3& localMin, const Vec3& localMax);
};

// World to light space: x and y across the light, z along `direction` (the way it travels).
Mat4 lightView(const Vec3& direction);

// The light's view-projection for casters inside `castersInLight` (light space) seen by
// `camera` up to `distance` from it. False when no caster is in that part of the view.
bool fitShadowFrustum(const Camera& camera, const Mat4& lightView, const Box3& castersInLight, float distance,
                      Mat4& lightViewProjection);

}  // namespace engine
