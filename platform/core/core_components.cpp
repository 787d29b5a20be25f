/*
 * Adds Camera and Activator to the global registry unless their names are taken, so repeated calls
 * change nothing.
 */
#include "platform/core/core_components.h"

#include "platform/core/activator.h"
#include "platform/core/camera.h"

namespace engine {
void registerCoreComponents() {
    auto& registry = ClassRegistry::global();
    if (!registry.find("Camera")) registry.add<Camera>("Camera");
    if (!registry.find("Activator")) registry.add<Activator>("Activator");
}
}  // namespace engine
