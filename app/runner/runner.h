#pragma once
// The game runner: opens the content, builds the engine with every service and game, and runs
// it headless or in a desktop window. main() and the scene tests both go through here.

namespace app {
int runMain(int argc, char** argv);
}
