/*
 * Draws a coloured veil whose strength follows a countdown: opening a scene refills it, each frame
 * takes some off, and the overlay callback turns what is left into an opacity.
 */
#include "platform/ui/scene_fade.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/settings_loader.h"
#include "platform/render/draw2d.h"

namespace engine {

void SceneFade::sceneOpened(Engine& engine, const std::vector<FieldAssign>& settings) {
    // Back to the default first, so a scene without fadeColor does not inherit the previous
    // scene's colour.
    color_ = {0.12f, 0.16f, 0.27f, 1};
    SettingsLoader loader(engine.assets());
    for (const FieldAssign& s : settings) {
        if (s.name != "fadeColor") continue;
        const std::string err = FieldCodec<Color>::decode(s.value, color_, loader);
        if (!err.empty()) logError(s.pos.file.str(), ":", s.pos.line, ": settings fadeColor: ", err);
    }
    left_ = kSeconds;
    // Added once; later openings only refill left_. The callback holds `this`, so this object must
    // outlive it.
    if (!drawing_)
        if (auto* overlay = engine.service<Overlay2D>()) {
            overlay->add(kOverlayOrder, [this](Draw2D& draw) {
                const float a = opacity();
                if (a <= 0) return;
                Quad2D q;
                q.pivot = {0, 0};
                q.size = draw.screenSize();
                q.color = {color_.r, color_.g, color_.b, a};
                draw.quad(q);
            });
            drawing_ = true;
        }
}

void SceneFade::beginFrame(Engine& engine) {
    // A long first frame (loading) must not swallow the fade: at most 1/20 s a frame counts.
    if (left_ > 0) left_ = std::max(0.0f, left_ - std::min(engine.time().unscaledDeltaTime, 0.05f));
}

float SceneFade::opacity() const {
    // Smoothstep: with 0.15 s left t is 0.5 and so is the result; with 0.075 s left it is 0.0625 *
    // 2.5, about 0.16.
    const float t = clamp01(left_ / kSeconds);
    return t * t * (3 - 2 * t);
}

}  // namespace engine
