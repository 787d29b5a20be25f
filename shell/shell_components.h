#pragma once
// Registers the shell's component classes under their names.
namespace shell {
void registerShellComponents();
}
