#pragma once
// Registers the popcorn game's component classes under their names.
namespace games::popcorn {
void registerPopcornComponents();
}
