#pragma once
// Perspective and orthographic cameras and the conversions between screen pixels (origin
// bottom left), viewport coordinates (0..1, origin bottom left) and the world. The main camera
// is the first active camera on an object tagged "MainCamera".

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    float depth = 0;                // cameras draw in order of depth
    Vec4 viewportRect{0, 0, 1, 1};  // x, y, width, height in viewport units

    static void bind(ClassBinder<Camera>& b);

    // The camera on the object tagged "MainCamera" (first active one), or null.
    static Camera* main(Engine& engine);

    float aspect() const;
    // Screens narrower than a 9:16 portrait phone see the world as wide as that phone does:
    // the view opens upwards and downwards instead of cutting the sides. These are the vertical
    // field of view and orthographic half height that the drawing and the conversions use.
    static constexpr float kNarrowestFullWidthAspect = 9.0f / 16.0f;
    float viewFieldOfView() const;
    float viewOrthographicSize() const;
    Mat4 viewMatrix() const;  // world to camera space (camera looks down +z)
    Mat4 projectionMatrix() const;
    Mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

    // Screen points are pixels with the origin at the bottom left; z is the distance in world
    // units in front of the camera.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    Vec3 worldToViewportPoint(const Vec3& world) const;
    Vec3 viewportToWorldPoint(const Vec3& viewport) const;
    Vec3 screenToViewportPoint(const Vec3& screen) const;
    Vec3 viewportToScreenPoint(const Vec3& viewport) const;
    Ray screenPointToRay(const Vec2& screen) const;
    Ray viewportPointToRay(const Vec2& viewport) const;

    int pixelWidth() const;
    int pixelHeight() const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
