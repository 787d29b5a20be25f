/*
 * Hooks the animation library into the engine in two steps: the component classes go into the
 * process-wide registry, while the two systems and the controller loader go into the one Engine
 * passed in. Each step returns early when it finds its first entry present, so repeated calls add
 * nothing.
 */
#include "platform/anim/anim_components.h"

#include <fstream>
#include <sstream>

#include "platform/anim/animator.h"
#include "platform/anim/animator_system.h"
#include "platform/anim/pulse.h"
#include "platform/anim/shake.h"
#include "platform/anim/tween.h"
#include "platform/anim/tween_animation.h"

namespace engine {

void registerAnimComponents() {
    auto& registry = ClassRegistry::global();
    if (registry.find("Animator")) return;
    registry.add<Animator>("Animator");
    registry.add<TweenAnimation>("TweenAnimation");
    registry.add<Pulse>("Pulse");
    registry.add<Shake>("Shake");
}

namespace {
std::shared_ptr<AnimatorController> loadController(const std::string& path, Assets& assets, std::string& error) {
    std::ifstream in(assets.resolve(path), std::ios::binary);
    if (!in) {
        error = "cannot read animator controller '" + path + "'";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto controller = std::make_shared<AnimatorController>();
    // The parser has filled in error by then, so a null result comes with its message.
    if (!parseAnimatorController(text.str(), path, *controller, error)) return nullptr;
    return controller;
}
}  // namespace

void installAnim(Engine& engine) {
    if (engine.service<TweenSystem>()) return;
    // The unique_ptr hands ownership to the engine; the reference that comes back registers the
    // same object as a subsystem.
    auto& tweens = engine.addService(std::make_unique<TweenSystem>());
    engine.addSubsystem(&tweens, TweenSystem::kOrder);
    auto& animators = engine.addService(std::make_unique<AnimatorSystem>());
    engine.addSubsystem(&animators, AnimatorSystem::kOrder);
    engine.assets().addLoader<AnimatorController>(loadController);
}

}  // namespace engine
