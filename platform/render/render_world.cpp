/*
 * Keeps the list of renderers to draw, the open scene's lighting and the default materials, and
 * steps particles and trails. Renderers enter and leave the list through add and remove, each
 * remembering its own slot so that leaving needs no search. When a scene opens, its settings are
 * decoded over fresh default lighting. Particles move after update by the frame's delta time;
 * trails are sampled after late update with the current time.
 */
#include "platform/render/render_world.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/settings_loader.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"
#include "platform/render/trail_renderer.h"

namespace engine {

namespace {

// A white picture whose alpha falls from the centre to nothing at distance 1, the middle of an
// edge. The 0.5 measures each pixel at its centre: pixel (31, 31) has d about 0.022 and stores
// alpha 254, while a corner has d about 1.39, which clamp01 turns into 0.
std::shared_ptr<Texture> makeSoftDot() {
    const int n = 64;
    std::vector<std::uint8_t> px(static_cast<size_t>(n * n * 4));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = clamp01(1 - d);
            // Smoothstep, level at both ends so the dot has no hard rim: 0.25 becomes about 0.16
            // and 0.5 stays 0.5.
            a = a * a * (3 - 2 * a);
            size_t i = static_cast<size_t>(y * n + x) * 4;
            px[i] = px[i + 1] = px[i + 2] = 255;
            px[i + 3] = static_cast<std::uint8_t>(a * 255);
        }
    auto t = std::make_shared<Texture>(n, n, std::move(px));
    t->name = "particle dot";
    return t;
}

}  // namespace

RenderWorld::RenderWorld() : lit_("standard"), sprite_("sprite"), particle_("sprite"), particleTexture_(makeSoftDot()) {
    lit_.name = "Default-Material";
    lit_.setColor(Color{0.8f, 0.8f, 0.8f, 1});  // light grey, so that lit faces keep their shading
    sprite_.name = "Sprites-Default";
    particle_.name = "Default-Particle";
    particle_.setTexture("_MainTex", particleTexture_);
}

void RenderWorld::add(Renderer& r) {
    if (r.renderSlot_ >= 0) return;
    r.renderSlot_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&r);
}

void RenderWorld::remove(Renderer& r) {
    int slot = r.renderSlot_;
    // The slot must really hold this renderer; one that was not added, or was already removed, is
    // ignored.
    if (slot < 0 || slot >= static_cast<int>(renderers_.size()) || renderers_[static_cast<size_t>(slot)] != &r) return;
    // The last renderer moves into the freed slot, so list order is not kept: removing A from A,
    // B, C leaves C, B. The slot of r is reset at the end because r may itself be the last one.
    Renderer* last = renderers_.back();
    renderers_[static_cast<size_t>(slot)] = last;
    last->renderSlot_ = slot;
    renderers_.pop_back();
    r.renderSlot_ = -1;
}

const Material& RenderWorld::defaultMaterial(RendererKind kind) const {
    switch (kind) {
        case RendererKind::Sprite:
        case RendererKind::Trail: return sprite_;
        case RendererKind::Particles: return particle_;
        default: return lit_;
    }
}

void RenderWorld::afterUpdate(Engine& engine) {
    const float dt = engine.time().deltaTime;
    for (size_t i = 0; i < renderers_.size(); ++i)
        if (renderers_[i]->kind() == RendererKind::Particles) static_cast<ParticleSystem*>(renderers_[i])->simulate(dt);
}

void RenderWorld::afterLateUpdate(Engine& engine) {
    const double now = engine.time().time;
    for (Renderer* r : renderers_)
        if (r->kind() == RendererKind::Trail) static_cast<TrailRenderer*>(r)->sample(now);
}

void RenderWorld::sceneOpened(Engine& engine, const std::vector<FieldAssign>& settings) {
    // Reset first, so that a value set by the previous scene does not carry over into one that
    // leaves it out.
    lighting = SceneLighting{};
    for (const std::string& e : applySettings(engine, settings)) logError(e);
}

std::vector<std::string> RenderWorld::applySettings(Engine& engine, const std::vector<FieldAssign>& settings) {
    std::vector<std::string> errors;
    SettingsLoader loader(engine.assets());
    for (const FieldAssign& s : settings) {
        std::string err;
        if (s.name == "lightDirection") {
            // Decoded into a local so that a failed or near-zero direction (length under 0.0001)
            // leaves the current one in place.
            Vec3 d;
            err = FieldCodec<Vec3>::decode(s.value, d, loader);
            if (err.empty() && d.sqrLength() < 1e-8f) err = "the direction must not be (0, 0, 0)";
            if (err.empty()) lighting.lightDirection = d.normalized();
        } else if (s.name == "lightColor") {
            err = FieldCodec<Color>::decode(s.value, lighting.lightColor, loader);
        } else if (s.name == "lightIntensity") {
            err = FieldCodec<float>::decode(s.value, lighting.lightIntensity, loader);
        } else if (s.name == "ambient") {
            err = FieldCodec<Color>::decode(s.value, lighting.ambient, loader);
        } else if (s.name == "ambientSky" || s.name == "ambientGround") {
            // The optional is assigned only on success; while it is unset, skyAmbient and
            // groundAmbient go on deriving their colour from ambient.
            Color c;
            err = FieldCodec<Color>::decode(s.value, c, loader);
            if (err.empty()) (s.name == "ambientSky" ? lighting.ambientSky : lighting.ambientGround) = c;
        } else if (s.name == "rim") {
            err = FieldCodec<float>::decode(s.value, lighting.rim, loader);
        } else if (s.name == "shadows") {
            err = FieldCodec<bool>::decode(s.value, lighting.shadows, loader);
        } else if (s.name == "shadowStrength") {
            err = FieldCodec<float>::decode(s.value, lighting.shadowStrength, loader);
        } else if (s.name == "shadowDistance") {
            err = FieldCodec<float>::decode(s.value, lighting.shadowDistance, loader);
            if (err.empty() && lighting.shadowDistance <= 0) err = "must be above 0";
        } else if (s.name == "sky") {
            err = FieldCodec<std::shared_ptr<Material>>::decode(s.value, lighting.sky, loader);
        } else {
            continue;
        }
        if (!err.empty())
            errors.push_back(s.pos.file.str() + ":" + std::to_string(s.pos.line) + ": settings " + s.name + ": " + err);
    }
    return errors;
}

}  // namespace engine
