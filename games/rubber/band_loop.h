#pragma once
// The shape of a standing band stretched around an object: the loop of rubber that lies on the
// object's surface where the band's plane cuts it. A stretched band spans the convex outline of
// that cut, so the loop follows the outline's convex hull, lifted off it by the band's
// half-thickness and rounded over the corners; its cross-section is a flat ellipse with normals
// that vary smoothly around it.

#include <optional>

#include "platform/render/mesh.h"

namespace games::rubber {

struct BandLoopShape {
    // Coordinates of the band's frame: the band's centre and rotation without its scale. The
    // band's plane goes through the origin across `thinAxis` (0 x, 1 y, 2 z).
    engine::Mat4 bodyToFrame;
    int thinAxis = 1;
    // The outline is taken only within this far of the centre along the plane's two axes, so a
    // band around one part of a body (the rim of a ring) does not reach for another.
    float reachU = 1e9f, reachV = 1e9f;
    float halfWidth = 0.15f;      // across the band, along the thin axis
    float halfThickness = 0.07f;  // off the surface
    float lift = 0;               // extra distance off the surface, to lie over a crossing band
    int sides = 10;               // points around the cross-section
};

// A normal carried by the map whose inverse is `inverse` (the inverse transpose), unit length.
engine::Vec3 normalThrough(const engine::Mat4& inverse, const engine::Vec3& n);

// The loop in frame coordinates, or nothing when the plane does not cut the body there.
std::optional<engine::Mesh> buildBandLoop(const engine::Mesh& body, const BandLoopShape& shape);

}  // namespace games::rubber
