// From launch to the main menu through the shipped build list, as a player starts the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/runner/runner.h"
#include "tests/support/session_support.h"

// The index is checked straight after open(), before the test steps a frame, so it sees the launch
// scene itself; the menu then has 120 frames to become active.
TEST(Startup, BuildIndexZeroLeadsToMainMenu) {
    app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR, "", engine::LogLevel::Warning);
    app::GameSession session(options);
    ASSERT_TRUE(session.open());
    EXPECT_EQ(session.engine().scenes().activeIndex(), 0);
    EXPECT_TRUE(session.runUntilScene("MainMenu", 120));
}

TEST(Startup, RunnerExitStatus) {
    const std::string exe = std::string(FB_BINARY_DIR) + "/app/fidgetbox";
    const std::string content = std::string(" --data :memory: --content ") + FB_CONTENT_DIR;
    auto run = [&](const std::string& args) {
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512, and WEXITSTATUS turns it back into 2. The output is discarded, so the code alone
        // decides.
        int status = std::system((exe + content + " --log-level none " + args + " >/dev/null 2>&1").c_str());
        return WEXITSTATUS(status);
    };
    // 0 means the run did what was asked, 1 that the scene does not exist, 2 that an argument
    // could not be read.
    EXPECT_EQ(run("--headless --until MainMenu --frames 120"), 0);
    EXPECT_EQ(run("--headless --scene NoSuchScene --frames 1"), 1);
    EXPECT_EQ(run("--headless --frames abc"), 2);
    EXPECT_EQ(run("--help"), 0);
    EXPECT_EQ(run("--version"), 0);
}
