#pragma once
// The interface library's component classes and its click resolver.

#include "platform/core/engine.h"

namespace engine {
// Canvas, RectTransform, Text, Image (class UiImage), Button, SceneEvents.
void registerUiComponents();
// The UiSystem service and subsystem (needs the Input service for clicks).
void installUi(Engine& engine);
}  // namespace engine
