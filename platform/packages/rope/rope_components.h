#pragma once
// Registers the rope and bone chain packages' component classes.
namespace engine {
void registerRopeComponents();
}
