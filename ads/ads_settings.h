#pragma once
// The publisher's settings of advertising and cross-promotion, read from the "ads" object of
// content/settings.json (through shell::GameSettings) and installed as an engine service by the
// runner.
//
//   "ads": {
//     "sdk":          { "applicationKey": "...", "noFill": false },
//     "pacing":       { "interstitialIntervalSeconds": 60, "firstInterstitialSeconds": 30 },
//     "remoteConfig": { "address": "https://..." },
//     "promotion":    { "feeds": { "Harlow": "https://...", ... , "Tamsin": "https://..." },
//                       "adsGameID": "12345", "storeIdentifier": "com.publisher.game",
//                       "feedTimeoutSeconds": 20, "pictureTimeoutSeconds": 30 }
//   }

#include <array>
#include <string>

#include "shell/game_settings.h"

namespace ads {

struct AdsSettings {
    // Feed addresses by channel value 0..6; the channel names of AdManager.ChannelName key them
    // in the file.
    static constexpr int kChannelCount = 7;
    static const std::array<const char*, kChannelCount> kChannelKeys;

    std::string sdkApplicationKey;
    bool sdkNoFill = false;
    // An interstitial fills only this long after the last full-screen advert closed, and not in
    // the run's first seconds. The remote configuration's members of the same names win.
    static constexpr const char* kIntervalKey = "interstitialIntervalSeconds";
    static constexpr const char* kFirstKey = "firstInterstitialSeconds";
    double interstitialIntervalSeconds = 60;
    double firstInterstitialSeconds = 30;
    std::string remoteConfigAddress;
    std::array<std::string, kChannelCount> feedAddresses;
    std::string adsGameId;
    // This game's own id in store addresses; its entries are taken out of the promotion lists.
    std::string storeIdentifier;
    double feedTimeoutSeconds = 20;
    double pictureTimeoutSeconds = 30;

    // Values the file leaves out, or gives in a form that does not read, keep their defaults
    // (with a warning for the latter).
    static AdsSettings read(const shell::GameSettings& file);
};

}  // namespace ads
