#pragma once
// Registers the rubber band cut game's component classes under their names.

namespace games::rubber {
void registerRubberComponents();
}
