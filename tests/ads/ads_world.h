#pragma once
// A whole game session on a throw-away content folder: scenes written by the test, a settings
// file pointing at a loopback server, the real runner's services (headless).

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/ads_settings.h"
#include "app/runner/runner.h"
#include "platform/services/browser.h"
#include "platform/services/settings_store.h"
#include "platform/services/simulated_ad_sdk.h"
#include "tests/support/temp_content.h"
#include "tests/support/session_support.h"

namespace ads::test {

struct WorldSettings {
    // Channel k's feed is <serverBase>/feeds/<channel name k>.xml.
    std::string serverBase = "http://127.0.0.1:9";
    std::string configPath = "/config";
    std::string storeIdentifier = "com.example.thisgame";
    bool noFill = false;
    // Interstitial pacing; none unless a test asks for it.
    double interstitialInterval = 0;
    double firstInterstitial = 0;
    double feedTimeout = 5;
    double pictureTimeout = 5;
};

inline std::string feedPath(int channel) {
    return std::string("/feeds/") + AdsSettings::kChannelKeys[static_cast<size_t>(channel)] + ".xml";
}

class AdsWorld {
public:
    AdsWorld() { setSettings({}); }

    // Scenes take build indices in the order they are added.
    void addScene(const std::string& name, const std::string& text) {
        content_.write("scenes/" + name + ".scene", text);
        buildList_ += name + " = scenes/" + name + ".scene\n";
        content_.write("build.list", buildList_);
    }
    void writeFile(const std::string& path, const std::string& text) { content_.write(path, text); }

    void setSettings(const WorldSettings& s) {
        std::string feeds;
        for (int k = 0; k < AdsSettings::kChannelCount; ++k)
            feeds += std::string(k ? ", " : "") + "\"" + AdsSettings::kChannelKeys[static_cast<size_t>(k)] + "\": \"" +
                     s.serverBase + feedPath(k) + "\"";
        content_.write("settings.json",
                       "{ \"ads\": {\n"
                       "  \"sdk\": { \"applicationKey\": \"test-key\", \"noFill\": " +
                           std::string(s.noFill ? "true" : "false") +
                           " },\n"
                           "  \"pacing\": { \"interstitialIntervalSeconds\": " +
                           std::to_string(s.interstitialInterval) +
                           ", \"firstInterstitialSeconds\": " + std::to_string(s.firstInterstitial) +
                           " },\n"
                           "  \"remoteConfig\": { \"address\": \"" +
                           s.serverBase + s.configPath +
                           "\" },\n"
                           "  \"promotion\": { \"feeds\": { " +
                           feeds + " }, \"adsGameID\": \"40517\", \"storeIdentifier\": \"" + s.storeIdentifier +
                           "\", \"feedTimeoutSeconds\": " + std::to_string(s.feedTimeout) +
                           ", \"pictureTimeoutSeconds\": " + std::to_string(s.pictureTimeout) + " } } }\n");
    }

    // Opens build index 0 (or `scene`) headless. `network`: "lan", "carrier" or "offline".
    // `dataDir` empty keeps the store in memory.
    bool open(const std::string& network = "lan", const std::string& dataDir = "", const std::string& scene = "") {
        app::RunOptions options = testing_support::headlessOptions(content_.root(), scene, engine::LogLevel::Info);
        if (!dataDir.empty()) options.dataDir = dataDir;
        options.network = network;
        session_ = std::make_unique<app::GameSession>(options);
        return session_->open();
    }
    void close() { session_.reset(); }

    engine::Engine& engine() { return session_->engine(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) session_->step();
    }
    // Steps frames, giving the network a little real time between them, until `done` holds or
    // `seconds` of real time have passed.
    bool runUntil(const std::function<bool()>& done, double seconds = 15) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            session_->step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }

    engine::SimulatedAdSdk& sdk() { return dynamic_cast<engine::SimulatedAdSdk&>(*engine().service<engine::AdSdk>()); }
    engine::Browser& browser() { return *engine().service<engine::Browser>(); }
    engine::SettingsStore& store() { return *engine().service<engine::SettingsStore>(); }
    std::string activeScene() { return engine().scenes().activeName(); }

private:
    testing_support::TempContent content_;
    std::string buildList_;
    std::unique_ptr<app::GameSession> session_;
};

// The boot scene as the game ships it, with a loader wait of `wait` seconds.
inline std::string bootScene(float wait, const std::string& next = "Menu") {
    return "object \"AdService\" {\n"
           "    AdService { }\n"
           "    RemoteAdsSwitch { AndroidString = \"remove_ads\" }\n"
           "}\n"
           "object \"AdManager\" { AdManager { channelName = Harlow } }\n"
           "object \"Loader\" { AdManagersoapcutting { NextSceneToload = \"" +
           next + "\"  timetoload = " + std::to_string(wait) +
           " } }\n"
           "object \"Continue\" { ContinueAfterLoader { } }\n";
}

}  // namespace ads::test
