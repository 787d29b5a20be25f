#include "platform/services/browser.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/log.h"

namespace engine {
namespace {

TEST(Browser, OpensOnlyWebAddresses) {
    struct Case {
        std::string url;
        bool accepted;
    };
    // Refused entries cover other schemes, a missing host, option-like text, control and non-ASCII
    // bytes, and extreme length. The explicit length 21 keeps the zero byte inside the string: 19
    // characters of address, the zero byte and an x.
    const std::vector<Case> cases = {
        {"http://example.com", true},
        {"HTTPS://Example.com/a/b?c=d&e=f#g", true},
        {"https://127.0.0.1:8080/", true},
        {"http://user@example.com/%20x", true},
        {"", false},
        {"ftp://example.com/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"mailto:someone@example.com", false},
        {"example.com", false},
        {"-http://example.com", false},
        {"--help", false},
        {"http:/example.com", false},
        {"http://", false},
        {"https:///path", false},
        {"http://exa mple.com", false},
        {"http://example.com/\n--new-window", false},
        {"http://example.com/\t", false},
        {std::string("http://example.com/\0x", 21), false},
        {"http://example.com/\x7f", false},
        {"http://ex\xc3\xa4mple.com", false},
        {"http://example.com/" + std::string(9000, 'a'), false},
    };
    LogCapture log;
    Browser browser(BrowserMode::Record);
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Cleared for each address, otherwise the warning of an earlier refusal would count
        // against a later accepted one.
        log.clear();
        EXPECT_EQ(browser.openUrl(c.url), c.accepted);
        EXPECT_EQ(browserRefusal(c.url).empty(), c.accepted);
        EXPECT_EQ(log.contains("not opening address", LogLevel::Warning), !c.accepted);
        if (c.accepted) expected.push_back(c.url);
    }
    EXPECT_EQ(browser.requested(), expected);
}

// Puts a fake xdg-open first on PATH that writes its argument count and arguments to a file.
class SystemBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir_ = std::filesystem::temp_directory_path() / ("fb_browser_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        std::filesystem::path script = dir_ / "xdg-open";
        // The script writes to a .part file and renames it, so a reader finds either no file or
        // the complete text. The temporary stream closes at the end of this statement, before the
        // script can be run.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$FB_FAKE_XDG_OUT.part\"\n"
                                 "mv \"$FB_FAKE_XDG_OUT.part\" \"$FB_FAKE_XDG_OUT\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        const char* path = getenv("PATH");
        // Copied at once, because the setenv below may invalidate the pointer getenv returned.
        oldPath_ = path ? path : "";
        // The old PATH stays behind the new directory because the script itself needs mv.
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
        setenv("FB_FAKE_XDG_OUT", (dir_ / "args").c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        unsetenv("FB_FAKE_XDG_OUT");
        std::filesystem::remove_all(dir_);
    }
    // What the fake xdg-open wrote, waiting for it to run; empty if it never did.
    std::string waitForArguments() {
        // Polls for up to 500 x 10 ms, about 5 seconds.
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(dir_ / "args");
            if (in) {
                std::ostringstream text;
                text << in.rdbuf();
                return text.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

    std::filesystem::path dir_;
    std::string oldPath_;
};

TEST_F(SystemBrowser, PassesTheAddressAsOneArgumentWithoutAShell) {
    // Every shell metacharacter that passes the address checks; a shell would run the touch.
    std::string url = "https://example.com/a;b|c?q=$(touch${IFS}" + (dir_ / "pwned").string() + ")&r=`id`'\"<x>*";
    Browser browser(BrowserMode::System);
    ASSERT_TRUE(browser.openUrl(url));
    // The leading 1 is the script's argument count: the address arrived unsplit. This wait must
    // come before the file check below, which would prove nothing if the script had not run yet.
    EXPECT_EQ(waitForArguments(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
    EXPECT_EQ(browser.requested(), std::vector<std::string>{url});
}

TEST_F(SystemBrowser, ReportsAMissingXdgOpen) {
    setenv("PATH", (dir_ / "empty").c_str(), 1);
    LogCapture log;
    Browser browser(BrowserMode::System);
    EXPECT_FALSE(browser.openUrl("https://example.com/"));
    EXPECT_TRUE(log.contains("could not start xdg-open", LogLevel::Warning));
    // An address counts as requested only when the launch succeeded.
    EXPECT_TRUE(browser.requested().empty());
}

}  // namespace
}  // namespace engine
