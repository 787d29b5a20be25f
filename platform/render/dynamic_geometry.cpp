/*
 * Appends vertices and triangle indices for sprites, trails and particles to the caller's batch.
 * Each object's indices start from the vertex count found before it was added, so many objects can
 * share a batch and earlier entries stay valid. The tint is multiplied into the vertex colours,
 * which lets differently tinted objects share a batch too.
 */
#include "platform/render/dynamic_geometry.h"

#include <algorithm>

#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail_renderer.h"

namespace engine {

namespace {

Color mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void addQuadIndices(std::vector<std::uint32_t>& idx, std::uint32_t a) {
    // Two triangles along the diagonal from a to a + 2; the four corners must be given in order
    // around the quad.
    idx.insert(idx.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
}

}  // namespace

void appendSprite(const SpriteRenderer& s, const Color& tint, DynamicBatch& out) {
    Vec3 corners[4];
    Vec2 uv[4];
    // Without corners nothing has been appended yet, so the batch is left as it was.
    if (!s.corners(corners, uv)) return;
    auto base = static_cast<std::uint32_t>(out.vertices.size());
    const Color c = mul(s.color, tint);
    for (int k = 0; k < 4; ++k) out.vertices.push_back({corners[k], uv[k], c});
    addQuadIndices(out.indices, base);
}

void appendTrail(const TrailRenderer& t, const Color& tint, double now, const Billboarding& camera, DynamicBatch& out) {
    struct P {
        Vec3 pos;
        float age;
    };
    std::vector<P> pts;
    // The subtraction is done in double and only the small age is narrowed, so a large clock value
    // costs no precision.
    for (const auto& p : t.points()) pts.push_back({p.position, static_cast<float>(now - p.time)});
    const Vec3 head = t.transform().position();
    if (t.emitting && distance(pts.back().pos, head) > 1e-4f) pts.push_back({head, 0});
    // A strip needs a direction, and u below divides by n - 1.
    if (pts.size() < 2) return;
    auto base = static_cast<std::uint32_t>(out.vertices.size());
    const size_t n = pts.size();
    for (size_t k = 0; k < n; ++k) {
        // Inner points take the direction between their two neighbours, which spreads a bend over
        // the joint; the end points use their single segment.
        const Vec3 tangent = pts[std::min(k + 1, n - 1)].pos - pts[k == 0 ? 0 : k - 1].pos;
        // An orthographic camera looks the same way everywhere, so its position plays no part.
        const Vec3 toCamera = camera.orthographic ? -camera.forward : camera.position - pts[k].pos;
        Vec3 side = cross(tangent, toCamera).normalized();
        // A usable side has length 1. A shorter one means the cross product had no direction, as
        // when the trail runs straight at the camera.
        if (side.sqrLength() < 0.5f) side = camera.right;
        const float half = t.widthAt(pts[k].age) * 0.5f;
        const Color c = mul(t.colorAt(pts[k].age), tint);
        // Spread by point index, not by distance: five points get 0, 0.25, 0.5, 0.75 and 1.
        const float u = static_cast<float>(k) / static_cast<float>(n - 1);
        out.vertices.push_back({pts[k].pos + side * half, {u, 1}, c});
        out.vertices.push_back({pts[k].pos - side * half, {u, 0}, c});
    }
    for (std::uint32_t k = 0; k + 1 < n; ++k) {
        // Point k owns vertices 2k and 2k + 1 after base. With base 10 and k = 1, a is 12 and the
        // triangles are 12, 13, 15 and 12, 15, 14.
        const std::uint32_t a = base + 2 * k;
        out.indices.insert(out.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

void appendParticles(const ParticleSystem& ps, const Color& tint, const Billboarding& camera, DynamicBatch& out) {
    for (const auto& p : ps.particles()) {
        auto base = static_cast<std::uint32_t>(out.vertices.size());
        // Half the size along each camera axis, so `size` is the full edge length of a quad
        // parallel to the picture plane.
        const Vec3 rx = camera.right * (p.size * 0.5f), uy = camera.up * (p.size * 0.5f);
        const Color c = mul(p.color, tint);
        out.vertices.push_back({p.position - rx - uy, {0, 0}, c});
        out.vertices.push_back({p.position + rx - uy, {1, 0}, c});
        out.vertices.push_back({p.position + rx + uy, {1, 1}, c});
        out.vertices.push_back({p.position - rx + uy, {0, 1}, c});
        addQuadIndices(out.indices, base);
    }
}

}  // namespace engine
