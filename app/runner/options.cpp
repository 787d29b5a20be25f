/*
 * Turns the command line into a ParsedArgs and holds the help text. parseArgs walks the arguments
 * once, left to right, writing values straight into the options; the first bad argument sets error
 * and ends the walk. Callers must look at error before using the options, which may be half filled
 * by then.
 */
#include "app/runner/options.h"

#include <cstdlib>

namespace app {

namespace {
// strtoll stops at the first character it cannot use, so the whole text was a number only if that
// is the end: "12" passes, "12x" fails. Empty text is refused first because it would also stop at
// the end. out may be written even on failure.
bool toInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return *end == '\0';
}
bool toFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return *end == '\0';
}
}  // namespace

ParsedArgs parseArgs(const std::vector<std::string>& args) {
    ParsedArgs parsed;
    RunOptions& o = parsed.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, so "--scene --headless" names a scene
        // "--headless". Advancing i makes the loop skip the value, while a still refers to the
        // option and can be named in error texts.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                parsed.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        // Help and version do not end the walk, so a bad option after them is still an error.
        if (a == "--help" || a == "-h") parsed.showHelp = true;
        else if (a == "--version") parsed.showVersion = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--content") {
            if (!value(o.contentDir)) break;
        } else if (a == "--data") {
            if (!value(o.dataDir)) break;
        } else if (a == "--scene") {
            if (!value(o.startScene)) break;
        } else if (a == "--until") {
            if (!value(o.untilScene)) break;
        } else if (a == "--input") {
            if (!value(o.inputScript)) break;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) break;
        } else if (a == "--index" || a == "--frames" || a == "--seed") {
            if (!value(v)) break;
            // Negative numbers are refused because -1 in startIndex and frames means not given.
            if (!toInt(v, n) || n < 0) {
                parsed.error = a + " takes a whole number, not '" + v + "'";
                break;
            }
            if (a == "--index") o.startIndex = static_cast<int>(n);
            else if (a == "--frames") o.frames = static_cast<int>(n);
            else o.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--dt") {
            if (!value(v)) break;
            // The value lands in frameTime before the range test, so a refused one stays there
            // beside the error.
            if (!toFloat(v, o.frameTime) || o.frameTime <= 0 || o.frameTime > 1) {
                parsed.error = "--dt takes seconds per frame between 0 and 1, not '" + v + "'";
                break;
            }
        } else if (a == "--log-level") {
            if (!value(v)) break;
            if (!engine::parseLogLevel(v, o.logLevel)) {
                parsed.error = "--log-level is info, warning, error or none, not '" + v + "'";
                break;
            }
        } else if (a == "--size") {
            if (!value(v)) break;
            size_t x = v.find('x');
            long long w = 0, h = 0;
            // Tested left to right: without an 'x' the substr calls are not reached. "540x960"
            // splits at 3 into "540" and "960"; "540x960x2" fails because "960x2" is not a number.
            // The limits of 64 and 8192 also keep the casts to int below exact.
            if (x == std::string::npos || !toInt(v.substr(0, x), w) || !toInt(v.substr(x + 1), h) || w < 64 || h < 64 ||
                w > 8192 || h > 8192) {
                parsed.error = "--size takes WIDTHxHEIGHT in pixels, such as 540x960, not '" + v + "'";
                break;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--network") {
            if (!value(v)) break;
            // Checked here, where a wrong word can still be answered with a message;
            // installNetwork passes it on to parseReachability without one.
            if (v != "offline" && v != "lan" && v != "carrier") {
                parsed.error = "--network is offline, lan or carrier, not '" + v + "'";
                break;
            }
            o.network = v;
        } else {
            parsed.error = "unknown option '" + a + "' (try --help)";
            break;
        }
    }
    // Tested after the walk, since the two options may come in either order. An earlier error is
    // kept, not overwritten.
    if (parsed.error.empty() && !o.startScene.empty() && o.startIndex >= 0)
        parsed.error = "give either --scene or --index, not both";
    return parsed;
}

// The defaults are plain text here, so a change to RunOptions or kDefaultScreenshotFrames must be
// repeated by hand.
std::string helpText(const std::string& program) {
    return "Usage: " + program + R"( [options]

Plays the mini-game compilation in a portrait window, the mouse standing in for the finger.

Options:
  --headless            run without a window (fixed frame time, scripted input)
  --scene NAME          open this scene first instead of build index 0
  --index N             open the scene with this build index first
  --frames N            stop after N frames (with --screenshot: draw N frames, default 30)
  --until NAME          headless: stop once the scene NAME has opened
  --input FILE          scripted input (timed pointer, touch and key events)
  --seed N              seed of the random numbers (default 1)
  --dt SECONDS          headless and screenshot frame time (default 0.016667)
  --data DIR            folder of the settings store (":memory:" keeps it in memory;
                        default $FIDGETBOX_DATA,
                        else $XDG_DATA_HOME/fidgetbox or ~/.local/share/fidgetbox)
  --content DIR         content folder (default $FIDGETBOX_CONTENT or the built-in one)
  --log-level LEVEL     info, warning, error or none (default info)
  --size WxH            window size in pixels (default 540x960)
  --fullscreen          full screen window
  --screenshot FILE     draw the frames offscreen, write the last one to a PNG file, exit
  --network MODE        pretend the network is offline, lan or carrier
  --help                show this text
  --version             show the version

Exit status: 0 on success, 1 when the first scene cannot be loaded, 2 on a bad command line.
)";
}

}  // namespace app
