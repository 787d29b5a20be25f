#pragma once
// Registers the rope package's component classes.
namespace engine {
void registerRopeComponents();
}
