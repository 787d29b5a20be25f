#pragma once
// Registers the soap game's component classes under their names.
namespace games::soap {
void registerSoapComponents();
}
