#pragma once
// Under LeakSanitizer (the sanitizer build), keeps Mesa's GL driver loaded until the process
// ends. Mesa unloads its EGL library and DRI driver when the last window closes; the leak check
// runs at exit, when the blocks the driver still refers to have lost their owner and the driver
// its name, so they would show as leaks of an unknown module that no suppression can name.
// Loads nothing itself and does nothing in other builds.

namespace engine {
void keepGlDriverLoadedForLeakCheck();
}
