/*
 * Checks how SettingsFile turns JSON text into values looked up by dotted path, with the fallback
 * given by the caller. Bad input is reported through the error string and leaves an object that
 * can still be asked for values.
 */
#include "platform/services/settings_file.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace engine {
namespace {

TEST(SettingsFile, ValuesByDottedPathWithTheReadersFallback) {
    std::string error;
    SettingsFile file = SettingsFile::parse(R"({"ads": {"sdk": {"key": "abc", "noFill": true, "n": 2.5}, "list": [1]}})",
                                            "settings.json", error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(file.getString("ads.sdk.key", "x"), "abc");
    EXPECT_TRUE(file.getBool("ads.sdk.noFill", false));
    EXPECT_DOUBLE_EQ(file.getNumber("ads.sdk.n", 0), 2.5);
    EXPECT_EQ(file.getString("ads.sdk.missing", "x"), "x");
    EXPECT_EQ(file.getString("ads.list.0", "x"), "x");  // arrays are not walked into
    // "key" holds a string, so a path that goes on below it finds nothing.
    EXPECT_FALSE(file.has("ads.sdk.key.deeper"));

    LogCapture log;
    // A value of the wrong type gives the fallback like a missing one, but with a warning that
    // names the file and the path.
    EXPECT_EQ(file.getBool("ads.sdk.key", true), true);
    EXPECT_TRUE(log.contains("settings.json: 'ads.sdk.key' should be true or false", LogLevel::Warning));
}

TEST(SettingsFile, AFileThatIsNotAJsonObjectReadsAsEmpty) {
    // Nothing at all, an array, an object cut off and a bare string: valid JSON is not enough, the
    // top level must be an object.
    for (const char* text : {"", "[1, 2]", "{\"ads\": ", "\"text\""}) {
        SCOPED_TRACE(text);
        std::string error;
        SettingsFile file = SettingsFile::parse(text, "settings.json", error);
        EXPECT_EQ(error, "settings.json: not a JSON object");
        EXPECT_EQ(file.getString("ads", "fallback"), "fallback");
    }
    std::string error;
    SettingsFile::read("/nonexistent/settings.json", error);
    EXPECT_EQ(error, "/nonexistent/settings.json: cannot be read");
}

}  // namespace
}  // namespace engine
