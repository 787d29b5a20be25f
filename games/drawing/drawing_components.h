#pragma once
// Registers the drawing toys' component classes under their names.
namespace games::drawing {
void registerDrawingComponents();
}
