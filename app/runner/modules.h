#pragma once
// Registers every component class of the game and installs the engine's services and
// subsystems into one engine. One line per library, in dependency order.

#include "app/runner/options.h"
#include "platform/core/engine.h"

namespace app {
void registerAllComponents();
void installServices(engine::Engine& engine, const RunOptions& options);
}  // namespace app
