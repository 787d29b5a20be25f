#pragma once
// Registers the engine's own component classes of this folder (Camera, Activator) under their names.
namespace engine {
void registerCoreComponents();
}
