#include "ads/ads_settings.h"

#include <algorithm>

namespace ads {

const std::array<const char*, AdsSettings::kChannelCount> AdsSettings::kChannelKeys = {
    "Harlow", "Kestrel", "Ombrine", "Pellucid", "Varrow", "ios", "Tamsin"};

namespace {
// A timeout is kept within a sane range: no zero or negative waits, no hour-long hangs.
double timeout(const engine::SettingsFile& file, const std::string& path, double fallback) {
    return std::clamp(file.getNumber(path, fallback), 0.1, 300.0);
}
}  // namespace

AdsSettings AdsSettings::read(const engine::SettingsFile& file) {
    AdsSettings s;
    s.sdkApplicationKey = file.getString("ads.sdk.applicationKey", "");
    s.sdkNoFill = file.getBool("ads.sdk.noFill", false);
    s.remoteConfigAddress = file.getString("ads.remoteConfig.address", "");
    for (int i = 0; i < kChannelCount; ++i)
        s.feedAddresses[static_cast<size_t>(i)] = file.getString(std::string("ads.promotion.feeds.") + kChannelKeys[i], "");
    s.adsGameId = file.getString("ads.promotion.adsGameID", "");
    s.storeIdentifier = file.getString("ads.promotion.storeIdentifier", "");
    s.feedTimeoutSeconds = timeout(file, "ads.promotion.feedTimeoutSeconds", s.feedTimeoutSeconds);
    s.pictureTimeoutSeconds = timeout(file, "ads.promotion.pictureTimeoutSeconds", s.pictureTimeoutSeconds);
    return s;
}

}  // namespace ads
