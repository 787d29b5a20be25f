#pragma once
// Vertices made each frame for blended things that are not meshes: a sprite's quad, a trail's
// strip facing the camera, a camera-facing quad per particle. Appended to one shared batch.

#include <cstdint>
#include <vector>

#include "platform/render/render_backend.h"

namespace engine {

class SpriteRenderer;
class TrailRenderer;
class ParticleSystem;

struct DynamicBatch {
    std::vector<DynamicVertex> vertices;
    std::vector<std::uint32_t> indices;
    void clear() {
        vertices.clear();
        indices.clear();
    }
};

// How the camera sees: strips and quads turn to face it.
struct Billboarding {
    Vec3 position, forward, right, up;
    bool orthographic = false;
};

void appendSprite(const SpriteRenderer& sprite, const Color& tint, DynamicBatch& out);
void appendTrail(const TrailRenderer& trail, const Color& tint, double now, const Billboarding& camera, DynamicBatch& out);
void appendParticles(const ParticleSystem& particles, const Color& tint, const Billboarding& camera, DynamicBatch& out);

}  // namespace engine
