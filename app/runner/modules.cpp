#include "app/runner/modules.h"

#include "platform/core/core_components.h"
#include "platform/input/input.h"
#include "shell/shell_components.h"

namespace app {

void registerAllComponents() {
    engine::registerCoreComponents();
    shell::registerShellComponents();
}

void installServices(engine::Engine& engine, const RunOptions&) {
    auto& input = engine.addService(std::make_unique<engine::Input>());
    engine.addSubsystem(&input, 0);
}

}  // namespace app
