/*
 * Makes the interface available in two steps, each of which returns early when repeated: component
 * classes go into the global registry by name, and the interface's services are added to one
 * engine and hooked into its frame as subsystems.
 */
#include "platform/ui/ui_components.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_events.h"
#include "platform/ui/scene_fade.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/win_celebration.h"

namespace engine {

void registerUiComponents() {
    auto& registry = ClassRegistry::global();
    // Canvas stands for the whole set: it is added first, and if its name is taken none of the
    // others are added.
    if (registry.find("Canvas")) return;
    registry.add<Canvas>("Canvas");
    registry.add<RectTransform>("RectTransform");
    registry.add<Text>("Text");
    registry.add<UiImage>("Image");
    registry.add<Button>("Button");
    registry.add<SceneEvents>("SceneEvents");
    registry.add<WinCelebration>("WinCelebration");
}

void installUi(Engine& engine) {
    if (engine.service<UiSystem>()) return;
    auto& ui = engine.addService(std::make_unique<UiSystem>());
    engine.addSubsystem(&ui, UiSystem::kOrder);
    auto& fade = engine.addService(std::make_unique<SceneFade>());
    engine.addSubsystem(&fade, SceneFade::kOrder);
}

}  // namespace engine
