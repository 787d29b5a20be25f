/*
 * Wires the game together: registers the component classes and fills an engine with its services
 * and the subsystems that run each frame. The order inside installServices matters, because later
 * steps look up or point at what earlier ones added. Services are handed over as unique_ptr, and
 * the subsystems added here are plain pointers to those same objects. A headless run gets no
 * advert overlay, adverts that close themselves and a browser that only records.
 */
#include "app/runner/modules.h"

#include <filesystem>

#include "ads/ads_components.h"
#include "ads/ads_settings.h"
#include "ads/test_ad_overlay.h"
#include "games/drawing/drawing_components.h"
#include "games/pipe/pipe_components.h"
#include "games/popcorn/popcorn_components.h"
#include "games/rope/rope_unroll_components.h"
#include "games/rubber/rubber_components.h"
#include "games/soap/soap_components.h"
#include "games/squeeze/squeeze_components.h"
#include "games/toys/toys_components.h"
#include "platform/anim/anim_components.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_components.h"
#include "platform/core/core_components.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/packages/haptics/haptics.h"
#include "platform/packages/rope/rope_components.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_install.h"
#include "platform/services/ad_sdk.h"
#include "platform/services/browser.h"
#include "platform/services/downloader.h"
#include "platform/services/network_poll.h"
#include "platform/services/reachability.h"
#include "platform/services/remote_config.h"
#include "platform/services/settings_store.h"
#include "platform/services/simulated_ad_sdk.h"
#include "platform/ui/ui_components.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/win_celebration.h"
#include "shell/game_settings.h"
#include "shell/platform_toggles.h"
#include "shell/shell_components.h"

namespace app {

namespace {

// Below TestAdOverlay::kOrder (520), so within a frame the SDK runs first and the overlay shows
// the state it left.
constexpr int kAdSdkOrder = 510;
constexpr const char* kRemoteConfigCache = "remote_config.json";

ads::AdsSettings readAdsSettings(engine::Engine& engine) {
    std::string error;
    // A load error is only a warning: AdsSettings::read still gets the object that load returned,
    // and the game starts.
    shell::GameSettings file = shell::GameSettings::load(engine.assets(), error);
    if (!error.empty()) engine::logWarning(error, "; adverts and promotion run without their settings");
    return ads::AdsSettings::read(file);
}

void installNetwork(engine::Engine& engine, const RunOptions& options, const std::string& dataDir,
                    const ads::AdsSettings& settings) {
    // The override is not tied to an engine, so it is set even without --network: nullopt replaces
    // what an earlier session in the same process may have chosen.
    engine::setReachabilityOverride(options.network ? engine::parseReachability(*options.network) : std::nullopt);
    auto& downloader = engine.addService(std::make_unique<engine::Downloader>());
    // The last good remote document is kept beside the player's progress (not at all in memory-only runs).
    std::filesystem::path cache;
    if (dataDir != kInMemoryData) cache = std::filesystem::path(dataDir) / kRemoteConfigCache;
    auto& remoteConfig =
        engine.addService(std::make_unique<engine::RemoteConfigClient>(downloader, settings.remoteConfigAddress, cache));
    // The poll takes plain pointers to the two services, so both must be added before it.
    auto& poll = engine.addService(std::make_unique<engine::NetworkPoll>(&downloader, &remoteConfig));
    engine.addSubsystem(&poll, engine::NetworkPoll::kOrder);
}

// The file's pacing, unless the remote configuration in hand says otherwise.
engine::InterstitialPacing currentPacing(const engine::Engine& engine, const ads::AdsSettings& settings) {
    engine::InterstitialPacing pacing{settings.interstitialIntervalSeconds, settings.firstInterstitialSeconds};
    if (const auto* remote = engine.service<engine::RemoteConfigClient>()) {
        // The file's number is passed as the fallback, so with 60 in the file and no remote value
        // for the key the interval stays 60. Each of the two keys falls back on its own.
        pacing.minSecondsBetween = remote->getNumber(ads::AdsSettings::kIntervalKey, pacing.minSecondsBetween);
        pacing.minRunSeconds = remote->getNumber(ads::AdsSettings::kFirstKey, pacing.minRunSeconds);
    }
    return pacing;
}

void installAdverts(engine::Engine& engine, const RunOptions& options, const ads::AdsSettings& settings) {
    engine::SimulatedAdConfig config;
    config.noFill = settings.sdkNoFill;
    // Worked out whenever the SDK calls it, not once here, so a remote configuration that arrives
    // later counts. It captures references, so settings must be the object held by the engine, not
    // a local.
    config.pacing = [&engine, &settings] { return currentPacing(engine, settings); };
    // A headless run has no overlay and so no close button to press; the adverts have to close
    // themselves.
    config.closeAutomatically = options.headless;
    auto sdk = std::make_unique<engine::SimulatedAdSdk>(config);
    // The plain pointer is taken before the move empties sdk. The service is registered as the
    // AdSdk interface, while the overlay needs the concrete class.
    engine::SimulatedAdSdk* simulated = sdk.get();
    engine.addService<engine::AdSdk>(std::move(sdk));
    engine.addSubsystem(simulated, kAdSdkOrder);
    if (!options.headless) {
        auto& overlay = engine.addService(std::make_unique<ads::TestAdOverlay>(*simulated));
        engine.addSubsystem(&overlay, ads::TestAdOverlay::kOrder);
    }
}

// The interface's own sounds, the same in every scene.
void installFeedback(engine::Engine& engine) {
    std::string error;
    auto click = engine.assets().load<engine::AudioClip>("sounds/ui_click.wav", error);
    if (!click) engine::logWarning("buttons click silently: ", error);
    // The UiSystem pointer is used without a test, so installUi must have run before.
    engine.service<engine::UiSystem>()->setClickSound(click);
    // Every win celebration's chime: loaded now, it is decoded long before the first win, whose
    // frame would otherwise decode it.
    if (!engine.assets().load<engine::AudioClip>(engine::WinCelebration::kDefaultChime, error))
        engine::logWarning("wins celebrate silently: ", error);
}

}  // namespace

// Runs again for each GameSession in the same process, so the registrations called here have to
// tolerate being repeated.
void registerAllComponents() {
    engine::registerCoreComponents();
    engine::registerRenderComponents();
    engine::registerUiComponents();
    engine::registerAnimComponents();
    engine::registerAudioComponents();
    engine::registerPhysicsComponents();
    engine::registerRopeComponents();
    shell::registerShellComponents();
    ads::registerAdsComponents();
    games::pipe::registerPipeComponents();
    games::popcorn::registerPopcornComponents();
    games::soap::registerSoapComponents();
    games::drawing::registerDrawingComponents();
    games::rubber::registerRubberComponents();
    games::rope::registerRopeUnrollComponents();
    games::squeeze::registerSqueezeComponents();
    games::toys::registerToysComponents();
}

void installServices(engine::Engine& engine, const RunOptions& options) {
    auto& input = engine.addService(std::make_unique<engine::Input>());
    // Order 0 puts input ahead of subsystems with higher orders, such as the adverts at 510.
    engine.addSubsystem(&input, 0);
    engine::installRender(engine, options.headless);
    engine::installUi(engine);
    engine::installAnim(engine);
    engine::installAudio(engine, !options.headless);
    installFeedback(engine);
    engine::installHaptics(engine, !options.headless);
    engine::installPhysics(engine);
    // One resolved folder serves both the settings store and, through installNetwork, the remote
    // configuration cache, so --data moves the two together.
    std::string dataDir = options.dataDir.empty() ? engine::SettingsStore::defaultDirectory() : options.dataDir;
    if (dataDir == kInMemoryData) {
        engine.addService(std::make_unique<engine::SettingsStore>(engine::SettingsStore::inMemory()));
    } else {
        engine.addService(std::make_unique<engine::SettingsStore>(dataDir));
    }
    // Headless runs (tests, tools, scripted runs) only note the pages they would open.
    engine.addService(
        std::make_unique<engine::Browser>(options.headless ? engine::BrowserMode::Record : engine::BrowserMode::System));
    // Kept as a service so that the reference outlives this function: the advert pacing callback
    // reads it while the game runs.
    const auto& adsSettings = engine.addService(std::make_unique<ads::AdsSettings>(readAdsSettings(engine)));
    installNetwork(engine, options, dataDir, adsSettings);
    installAdverts(engine, options, adsSettings);
    // The player's sound and vibration switches hold from the first scene on.
    shell::applyStoredToggles(engine);
}

}  // namespace app
