#pragma once
// Game sessions for tests: the run options every test starts from (app::sessionOptions, headless
// or drawn in a window the test opens), and opening the first scene with the reasons it could
// not open kept for the failure message.

#include <string>

#include "app/runner/runner.h"
#include "app/runner/session_options.h"
#include "platform/core/log.h"
#include "platform/services/simulated_ad_sdk.h"

namespace testing_support {

// Headless, settings in memory, quiet log (or the level given); the content folder and first
// scene as given.
inline app::RunOptions headlessOptions(const std::string& contentDir, const std::string& startScene = "",
                                       engine::LogLevel logLevel = engine::LogLevel::None) {
    return app::sessionOptions(contentDir, startScene, logLevel, app::SessionDisplay::Headless);
}

// The same for a session the test draws: it opens a DesktopPlayer (a window or offscreen) on it.
inline app::RunOptions drawnOptions(const std::string& contentDir, const std::string& startScene = "",
                                    engine::LogLevel logLevel = engine::LogLevel::None) {
    return app::sessionOptions(contentDir, startScene, logLevel, app::SessionDisplay::Drawn);
}

// Opens the session's first scene. What keeps it from opening is worth seeing even in a quiet
// run, so the error lines logged meanwhile are returned in `errors`.
inline bool openCapturingErrors(app::GameSession& session, std::string& errors) {
    engine::LogLevel before = engine::logLevel();
    engine::setLogLevel(engine::LogLevel::Error);
    bool opened = false;
    {
        engine::LogCapture capture;
        opened = session.open();
        for (const auto& line : capture.lines()) errors += line.text + "\n";
    }
    engine::setLogLevel(before);
    return opened;
}

// A full-screen advert covers the game and takes no taps meant for it: a player waits until one
// that is showing or coming up has closed (headless cards close themselves once their close
// button shows).
inline void waitWhileCovered(app::GameSession& session, int maxFrames = 60 * 10) {
    auto* sdk = dynamic_cast<engine::SimulatedAdSdk*>(session.engine().service<engine::AdSdk>());
    auto covered = [&] { return session.engine().covered() || (sdk && sdk->cardOpening()); };
    for (int i = 0; i < maxFrames && covered(); ++i) session.step();
}

}  // namespace testing_support
