#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/runner/desktop_run.h"
#include "app/runner/runner.h"
#include "platform/core/log.h"

namespace app {

int runMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedArgs parsed = parseArgs(args);
    std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "fidgetbox";
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), parsed.error.c_str());
        return 2;
    }
    if (parsed.showHelp) {
        std::fputs(helpText(program).c_str(), stdout);
        return 0;
    }
    if (parsed.showVersion) {
        std::puts(versionText().c_str());
        return 0;
    }
    RunOptions options = parsed.options;
    // A screenshot is drawn offscreen, with or without --headless.
    if (!options.screenshot.empty()) options.headless = false;
    auto started = std::chrono::steady_clock::now();
    GameSession session(options);
    if (!session.open()) return 1;
    engine::logInfo("opened '", session.engine().scenes().activeName(), "' in ",
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count(), " ms");
    if (!options.headless) return runDesktop(session);
    int frames = session.runHeadless();
    engine::logInfo("ran ", frames, " frames; open scene '", session.engine().scenes().activeName(), "'");
    int status = 0;
    if (!options.untilScene.empty() && session.engine().scenes().activeName() != options.untilScene) {
        engine::logError("scene '", options.untilScene, "' never opened");
        status = 1;
    }
    // Taking the game apart object by object (and the class tables after it) would cost a
    // headless run a millisecond or two that the exit spends anyway; only the settings and the
    // output streams need closing. The window of a desktop run is left to its own teardown.
    session.closeSettings();
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace app
