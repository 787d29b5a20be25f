// The publisher's settings file: flat and nested names, and files that cannot be used.
#include <gtest/gtest.h>

#include "shell/game_settings.h"

using shell::GameSettings;

TEST(GameSettings, ReadsStringsNumbersAndNestedNames) {
    // Starts non-empty so that the check below proves a successful parse clears an old message.
    std::string error = "stale";
    GameSettings s = GameSettings::parse(
        R"({"privacyPolicyUrl": "https://a.example/p", "ads": {"banner": "b-1", "test": true, "wait": 2.5},
            "list": [1, 2], "none": null})",
        "settings.json", error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(s.text(GameSettings::kPrivacyPolicyUrl), "https://a.example/p");
    // A nested key is reached by joining the names with a dot, and booleans and numbers come back
    // as text: 2.5 reads as "2.5".
    EXPECT_EQ(s.text("ads.banner"), "b-1");
    EXPECT_EQ(s.text("ads.test"), "true");
    EXPECT_EQ(s.text("ads.wait"), "2.5");
    // Lists and nulls leave no entry, though the file still parses without an error.
    EXPECT_FALSE(s.has("list"));
    EXPECT_FALSE(s.has("none"));
    EXPECT_EQ(s.text("missing", "fallback"), "fallback");
}

TEST(GameSettings, BadFilesGiveEmptySettingsAndSayWhy) {
    // Two texts are broken JSON, empty and cut short; the other two are valid JSON whose top level
    // is not an object.
    for (const char* text : {"", "{\"a\": ", "[1, 2]", "\"just text\""}) {
        std::string error;
        GameSettings s = GameSettings::parse(text, "content/settings.json", error);
        EXPECT_NE(error.find("content/settings.json"), std::string::npos) << text;
        EXPECT_FALSE(s.has(GameSettings::kPrivacyPolicyUrl));
    }
}
