#pragma once
// Scene changes come up out of a colour: when a scene opens, a full-screen veil of the scene's
// "fadeColor" (settings; default a deep blue) is drawn over everything and clears in
// kSeconds of real time. The scene itself opens at once, so game rules and scripted runs see
// the same frames as without it.

#include "platform/core/engine.h"

namespace engine {

class SceneFade final : public Subsystem {
public:
    static constexpr int kOrder = 11;
    static constexpr int kOverlayOrder = 900;  // over the interface
    static constexpr float kSeconds = 0.3f;

    void sceneOpened(Engine& engine, const std::vector<FieldAssign>& settings) override;
    void beginFrame(Engine& engine) override;

    // How opaque the veil is now, 0..1.
    float opacity() const;
    const Color& color() const { return color_; }

private:
    Color color_{0.12f, 0.16f, 0.27f, 1};
    float left_ = 0;  // seconds until clear
    bool drawing_ = false;
};

}  // namespace engine
