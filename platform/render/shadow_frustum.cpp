#include "platform/render/shadow_frustum.h"

#include <algorithm>
#include <cmath>

#include "platform/core/camera.h"

namespace engine {

void Box3::add(const Vec3& p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void Box3::add(const Box3& b) {
    if (b.empty()) return;
    add(b.min);
    add(b.max);
}

Box3 Box3::transformed(const Mat4& m, const Vec3& lo, const Vec3& hi) {
    // Centre moves with the matrix; each half-extent spreads over the absolute matrix columns.
    const Vec3 c = (lo + hi) * 0.5f, e = (hi - lo) * 0.5f;
    const Vec3 mc = m.transformPoint(c);
    Vec3 me;
    for (int r = 0; r < 3; ++r) {
        const float v = std::fabs(m.at(r, 0)) * e.x + std::fabs(m.at(r, 1)) * e.y + std::fabs(m.at(r, 2)) * e.z;
        (r == 0 ? me.x : r == 1 ? me.y : me.z) = v;
    }
    Box3 b;
    b.min = mc - me;
    b.max = mc + me;
    return b;
}

Mat4 lightView(const Vec3& direction) {
    const Vec3 forward = direction.normalized();
    // Any up that is not along the light will do; the map is square.
    const Vec3 helper = std::fabs(forward.y) > 0.95f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    const Vec3 right = cross(helper, forward).normalized();
    const Vec3 up = cross(forward, right);
    Mat4 v;
    const Vec3 rows[3] = {right, up, forward};
    for (int r = 0; r < 3; ++r) {
        v.at(r, 0) = rows[r].x;
        v.at(r, 1) = rows[r].y;
        v.at(r, 2) = rows[r].z;
        v.at(r, 3) = 0;
    }
    return v;
}

bool fitShadowFrustum(const Camera& camera, const Mat4& light, const Box3& casters, float distance, Mat4& out) {
    if (casters.empty()) return false;
    const float nearZ = camera.nearClipPlane, farZ = std::min(camera.farClipPlane, nearZ + distance);
    const Mat4 projection = camera.orthographic ? Mat4::orthographic(camera.orthographicSize, camera.aspect(), nearZ, farZ)
                                                : Mat4::perspective(camera.fieldOfView, camera.aspect(), nearZ, farZ);
    const Mat4 toWorld = (projection * camera.viewMatrix()).inverse();
    Box3 seen;
    for (int i = 0; i < 8; ++i) {
        const Vec4 ndc{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f, 1.0f};
        const Vec4 w = toWorld * ndc;
        const float inv = std::fabs(w.w) > 1e-12f ? 1.0f / w.w : 1.0f;
        seen.add(light.transformPoint(Vec3{w.x * inv, w.y * inv, w.z * inv}));
    }
    // Across the light: what is both seen and cast on. Along it: every caster in front of what
    // is seen, down to the farthest thing seen or cast on.
    Box3 box;
    box.min = {std::max(seen.min.x, casters.min.x), std::max(seen.min.y, casters.min.y), casters.min.z};
    box.max = {std::min(seen.max.x, casters.max.x), std::min(seen.max.y, casters.max.y), std::max(seen.max.z, casters.max.z)};
    if (box.min.x >= box.max.x || box.min.y >= box.max.y) return false;
    // A little room so that soft edges at the border are not cut.
    const float pad = 0.02f * std::max(box.max.x - box.min.x, box.max.y - box.min.y);
    box.min = box.min - Vec3{pad, pad, pad};
    box.max = box.max + Vec3{pad, pad, pad};
    Mat4 p;
    p.at(0, 0) = 2.0f / (box.max.x - box.min.x);
    p.at(1, 1) = 2.0f / (box.max.y - box.min.y);
    p.at(2, 2) = 2.0f / (box.max.z - box.min.z);
    p.at(0, 3) = -(box.max.x + box.min.x) / (box.max.x - box.min.x);
    p.at(1, 3) = -(box.max.y + box.min.y) / (box.max.y - box.min.y);
    p.at(2, 3) = -(box.max.z + box.min.z) / (box.max.z - box.min.z);
    out = p * light;
    return true;
}

}  // namespace engine
