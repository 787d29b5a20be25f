#pragma once
// Registers the pipe cutter game's component classes under their names.

namespace games::pipe {
void registerPipeComponents();
}
