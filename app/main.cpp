#include "app/runner/runner.h"

int main(int argc, char** argv) { return app::runMain(argc, argv); }
