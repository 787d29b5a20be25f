#pragma once
// Registers the tray, break and balloon toys' component classes under their names.

namespace games::toys {
void registerToysComponents();
}
