// The advertising settings as the shipped settings file gives them, and a file that gets them wrong.
#include "ads/ads_settings.h"

#include <gtest/gtest.h>

#include "platform/core/assets.h"
#include "platform/core/log.h"

namespace ads::test {
namespace {

TEST(AdsSettings, TheShippedFileSetsEveryAddressAndKey) {
    engine::Assets assets(FB_CONTENT_DIR);
    std::string error;
    AdsSettings s = AdsSettings::read(shell::GameSettings::load(assets, error));
    // Checked first and fatally, so a file that failed to load is reported as such and not as a
    // row of empty values.
    ASSERT_EQ(error, "");
    EXPECT_FALSE(s.sdkApplicationKey.empty());
    EXPECT_FALSE(s.sdkNoFill);
    // A backward search from position 0 can match only at the start, so a result of 0 means the
    // address begins with the prefix.
    EXPECT_EQ(s.remoteConfigAddress.rfind("https://", 0), 0u);
    for (const std::string& feed : s.feedAddresses) EXPECT_EQ(feed.rfind("https://", 0), 0u) << feed;
    EXPECT_EQ(s.adsGameId.size(), 5u);
    EXPECT_FALSE(s.storeIdentifier.empty());
}

TEST(AdsSettings, ValuesThatDoNotReadKeepTheirDefaults) {
    std::string error;
    auto file = shell::GameSettings::parse(
        R"({"ads": {"sdk": {"noFill": "yes"}, "promotion": {"feedTimeoutSeconds": "soon", "pictureTimeoutSeconds": 100000}}})",
        "settings.json", error);
    // Has to be in place before the read, which is when the warnings are logged.
    engine::LogCapture log;
    AdsSettings s = AdsSettings::read(file);
    EXPECT_FALSE(s.sdkNoFill);
    // Compared with a freshly made AdsSettings rather than a number, so the default can change
    // without breaking the test.
    EXPECT_EQ(s.feedTimeoutSeconds, AdsSettings{}.feedTimeoutSeconds);
    // Unlike "soon", 100000 is a number, yet it is not taken as given: the result is 300 seconds.
    EXPECT_EQ(s.pictureTimeoutSeconds, 300.0);
    EXPECT_TRUE(log.contains("'ads.sdk.noFill' should be true or false, not 'yes'", engine::LogLevel::Warning));
    EXPECT_TRUE(log.contains("'ads.promotion.feedTimeoutSeconds' should be a number of seconds", engine::LogLevel::Warning));
    // The file names no feeds, so the first channel's address stays empty.
    EXPECT_EQ(s.feedAddresses[0], "");
}

}  // namespace
}  // namespace ads::test
