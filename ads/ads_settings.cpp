/*
 * Turns the text values of the settings file into an AdsSettings. read() starts from the struct's
 * defaults and passes each time's default to the helper that parses it, so a missing or unreadable
 * entry keeps it. Text entries are copied as they are; times are parsed and clamped to a range.
 */
#include "ads/ads_settings.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/log.h"

namespace ads {

// The position is the channel value: feedAddresses[5] is filled from the key ios. The order has to
// match AdManagerChannelName, or a channel would get another one's feed.
const std::array<const char*, AdsSettings::kChannelCount> AdsSettings::kChannelKeys = {"Harlow", "Kestrel", "Ombrine", "Pellucid",
                                                                                       "Varrow", "ios",     "Tamsin"};

namespace {

bool readBool(const shell::GameSettings& file, const std::string& name, bool fallback) {
    std::string text = file.text(name);
    if (text == "true") return true;
    if (text == "false") return false;
    // The match is exact, so True or 1 is reported here and gives the fallback; empty text gives
    // it without a warning.
    if (!text.empty()) engine::logWarning("settings.json: '", name, "' should be true or false, not '", text, "'");
    return fallback;
}

double readSeconds(const shell::GameSettings& file, const std::string& name, double fallback, double lo, double hi) {
    std::string text = file.text(name);
    if (text.empty()) return fallback;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it can not use, so 20s leaves end at the s and the whole
    // value is refused.
    if (*end != '\0') {
        engine::logWarning("settings.json: '", name, "' should be a number of seconds, not '", text, "'");
        return fallback;
    }
    // An out-of-range number moves to the nearer limit without a warning: with limits 0.1 and 300,
    // 0 becomes 0.1 and 900 becomes 300.
    return std::clamp(value, lo, hi);
}

// A timeout is kept within a sane range: no zero or negative waits, no hour-long hangs.
double readTimeout(const shell::GameSettings& file, const std::string& name, double fallback) {
    return readSeconds(file, name, fallback, 0.1, 300.0);
}

}  // namespace

AdsSettings AdsSettings::read(const shell::GameSettings& file) {
    AdsSettings s;
    s.sdkApplicationKey = file.text("ads.sdk.applicationKey");
    s.sdkNoFill = readBool(file, "ads.sdk.noFill", false);
    s.interstitialIntervalSeconds =
        readSeconds(file, std::string("ads.pacing.") + kIntervalKey, s.interstitialIntervalSeconds, 0, 3600);
    s.firstInterstitialSeconds = readSeconds(file, std::string("ads.pacing.") + kFirstKey, s.firstInterstitialSeconds, 0, 3600);
    s.remoteConfigAddress = file.text("ads.remoteConfig.address");
    for (int i = 0; i < kChannelCount; ++i)
        s.feedAddresses[static_cast<size_t>(i)] =
            file.text(std::string("ads.promotion.feeds.") + kChannelKeys[static_cast<size_t>(i)]);
    s.adsGameId = file.text("ads.promotion.adsGameID");
    s.storeIdentifier = file.text("ads.promotion.storeIdentifier");
    s.feedTimeoutSeconds = readTimeout(file, "ads.promotion.feedTimeoutSeconds", s.feedTimeoutSeconds);
    s.pictureTimeoutSeconds = readTimeout(file, "ads.promotion.pictureTimeoutSeconds", s.pictureTimeoutSeconds);
    return s;
}

}  // namespace ads
