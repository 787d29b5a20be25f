#pragma once
// Registers the rope unroll game's component classes under their names.
namespace games::rope {
void registerRopeUnrollComponents();
}
