#include "platform/core/core_components.h"

#include "platform/core/camera.h"

namespace engine {
void registerCoreComponents() {
    auto& registry = ClassRegistry::global();
    if (!registry.find("Camera")) registry.add<Camera>("Camera");
}
}  // namespace engine
