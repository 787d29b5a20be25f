/*
 * Converts points between world, viewport and screen and builds the matrices for drawing. Each
 * conversion between screen and world passes through viewport coordinates, so viewportRect is
 * applied in one pair of functions. The matrices and the conversions take their opening from
 * viewFieldOfView() and viewOrthographicSize(), never from the raw fields, which keeps picking in
 * line with the picture on narrow screens. Cameras report themselves to the engine when enabled
 * and disabled, and main() chooses from that live list.
 */
#include "platform/core/camera.h"

#include "platform/core/engine.h"

namespace engine {

void Camera::bind(ClassBinder<Camera>& b) {
    // Each unit and doc call describes the field named just before it, so a new field must be
    // added together with its own pair.
    b.field("fieldOfView", &Camera::fieldOfView)
        .unit("degrees")
        .doc("vertical opening of the perspective view")
        .field("orthographic", &Camera::orthographic)
        .doc("draws without perspective, a box orthographicSize high")
        .field("orthographicSize", &Camera::orthographicSize)
        .unit("metres")
        .doc("half the view height of an orthographic camera")
        .field("nearClipPlane", &Camera::nearClipPlane)
        .unit("metres")
        .doc("nearest distance drawn")
        .field("farClipPlane", &Camera::farClipPlane)
        .unit("metres")
        .doc("farthest distance drawn")
        .field("backgroundColor", &Camera::backgroundColor)
        .doc("the colour the view is cleared to")
        .field("depth", &Camera::depth)
        .doc("cameras draw in rising order of depth")
        .field("viewportRect", &Camera::viewportRect)
        .unit("0 to 1")
        .doc("x, y, width and height of the part of the screen the camera draws into");
}

Camera* Camera::main(Engine& engine) {
    // A camera counts when it is its object's first; with one such camera tagged, it is the
    // answer. With several, the first in the scene's order is, as a walk of the scene finds it.
    Camera* only = nullptr;
    int tagged = 0;
    for (Camera* c : engine.liveCameras())
        if (c->gameObject().compareTag("MainCamera") && c->gameObject().getComponent<Camera>() == c) {
            only = c;
            ++tagged;
        }
    // With no tagged camera `only` is still null, so this return covers both none and one.
    if (tagged <= 1) return only;
    for (GameObject* o : engine.findAllWithTag("MainCamera"))
        if (Camera* c = o->getComponent<Camera>())
            if (c->enabled()) return c;
    return nullptr;
}

void Camera::onEnable() { engine().setCameraLive(*this, true); }
void Camera::onDisable() { engine().setCameraLive(*this, false); }

// The product is truncated to whole pixels: a width of 0.5 on a screen 1081 pixels wide gives 540.
int Camera::pixelWidth() const { return static_cast<int>(static_cast<float>(engine().screen().width) * viewportRect.z); }
int Camera::pixelHeight() const { return static_cast<int>(static_cast<float>(engine().screen().height) * viewportRect.w); }

float Camera::aspect() const {
    int h = pixelHeight();
    // A view without height would divide by zero, so it counts as square.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

namespace {
// How much taller the view must be so that a narrow screen keeps the reference width.
float narrowScreenStretch(float aspect) {
    // On a 1080 by 2400 screen the aspect is 0.45, and 0.5625 / 0.45 makes the view 1.25 times as
    // tall. An aspect of zero is left unstretched, which avoids a division by zero.
    return aspect > 0 && aspect < Camera::kNarrowestFullWidthAspect ? Camera::kNarrowestFullWidthAspect / aspect : 1.0f;
}
}  // namespace

float Camera::viewFieldOfView() const {
    float stretch = narrowScreenStretch(aspect());
    if (stretch == 1.0f) return fieldOfView;
    // The visible height grows with the tangent of the half angle, not with the angle, so the
    // tangent is what gets stretched: 60 degrees at 1.25 becomes about 71.6, not 75.
    return 2.0f * std::atan(std::tan(fieldOfView * kDeg2Rad * 0.5f) * stretch) * kRad2Deg;
}

float Camera::viewOrthographicSize() const { return orthographicSize * narrowScreenStretch(aspect()); }

// The scale is passed as one, so a scaled camera object does not resize what it sees.
Mat4 Camera::viewMatrix() const {
    // Camera space keeps the world's handedness: x right, y up, z forward.
    return Mat4::trs(transform().position(), transform().rotation(), Vec3::one()).inverse();
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic) return Mat4::orthographic(viewOrthographicSize(), aspect(), nearClipPlane, farClipPlane);
    return Mat4::perspective(viewFieldOfView(), aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    Vec3 view = viewMatrix().transformPoint(world);
    Vec4 clip = projectionMatrix() * Vec4(view, 1.0f);
    float w = orthographic ? 1.0f : clip.w;
    if (std::fabs(w) < 1e-12f) w = 1e-12f;
    // x and y go from -1..1 to 0..1, while z stays the distance in front of the camera, which
    // viewportToWorldPoint needs to find the way back.
    return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, view.z};
}

Vec3 Camera::viewportToWorldPoint(const Vec3& vp) const {
    float ndcX = vp.x * 2.0f - 1.0f, ndcY = vp.y * 2.0f - 1.0f;
    Vec3 local;
    if (orthographic) {
        float size = viewOrthographicSize();
        local = {ndcX * size * aspect(), ndcY * size, vp.z};
    } else {
        // Half the view height at distance z: with 60 degrees and z = 10 it is about 5.77. At z =
        // 0 every viewport point falls on the camera's own position.
        float halfH = std::tan(viewFieldOfView() * kDeg2Rad * 0.5f) * vp.z;
        local = {ndcX * halfH * aspect(), ndcY * halfH, vp.z};
    }
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::screenToViewportPoint(const Vec3& s) const {
    float x0 = viewportRect.x * static_cast<float>(engine().screen().width);
    float y0 = viewportRect.y * static_cast<float>(engine().screen().height);
    // At least one pixel, so that an empty viewport does not divide by zero.
    float w = static_cast<float>(std::max(1, pixelWidth())), h = static_cast<float>(std::max(1, pixelHeight()));
    return {(s.x - x0) / w, (s.y - y0) / h, s.z};
}

Vec3 Camera::viewportToScreenPoint(const Vec3& v) const {
    float x0 = viewportRect.x * static_cast<float>(engine().screen().width);
    float y0 = viewportRect.y * static_cast<float>(engine().screen().height);
    return {x0 + v.x * static_cast<float>(pixelWidth()), y0 + v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }
Vec3 Camera::screenToWorldPoint(const Vec3& screen) const { return viewportToWorldPoint(screenToViewportPoint(screen)); }

Ray Camera::viewportPointToRay(const Vec2& vp) const {
    if (orthographic) {
        Vec3 origin = viewportToWorldPoint({vp.x, vp.y, nearClipPlane});
        return {origin, transform().forward().normalized()};
    }
    Vec3 origin = transform().position();
    // Any positive distance gives the same direction; zero would give the camera's position and no
    // direction at all.
    Vec3 farPoint = viewportToWorldPoint({vp.x, vp.y, 1.0f});
    // The near distance is measured along the camera's forward axis, so a slanted ray has to
    // travel further to reach that plane: with a dot product of 0.8 and a near plane at 0.3 it
    // starts 0.375 along.
    Vec3 dir = (farPoint - origin).normalized();
    // Start at the near plane, as a rendered ray would.
    return {origin + dir * (nearClipPlane / std::max(1e-6f, dot(dir, transform().forward()))), dir};
}

Ray Camera::screenPointToRay(const Vec2& screen) const {
    Vec3 vp = screenToViewportPoint({screen.x, screen.y, 0});
    return viewportPointToRay({vp.x, vp.y});
}

}  // namespace engine
