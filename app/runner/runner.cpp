#include "app/runner/runner.h"

namespace app {
int runMain(int, char**) { return 0; }
}  // namespace app
