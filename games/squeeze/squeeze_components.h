#pragma once
// Registers the squeeze and pop toys' component classes under their names.

namespace games::squeeze {
void registerSqueezeComponents();
}
