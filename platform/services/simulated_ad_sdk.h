#pragma once
// An advertising SDK that serves test adverts instead of real ones.
//
// It behaves as a real SDK would towards the game: requests return at once and every outcome
// arrives through the callbacks on a later frame, from beginFrame. Calls are recorded with the
// frame they were made in, so tests can check what the game asked and in which order.
//
// What a player would see (and what the desktop overlay draws, labelled "TEST AD"): a banner
// strip while a banner is shown; an interstitial card whose close button shows after 2 s; a
// rewarded card with a 5 s countdown, after which the reward fires and the close button shows.
// Headless runs have nobody to press that button, so by default a card closes as soon as its
// close button shows.
//
// A card covers the game as an advert's own screen does on a phone: while one is open the
// engine is covered (no game frames, no input to the game, sound paused; Engine::setCovered).
// A showing banner reserves its strip as the screen's bottom advert inset, so the interface
// lays out above it.
//
// Like a mediation network, it fills an interstitial only when the run is old enough and enough
// time passed since the last full-screen advert closed; a request it does not fill fails with
// "no fill", as any unfilled request does. Rewarded videos, asked for by the player, always fill.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/ad_sdk.h"

namespace engine {

struct InterstitialPacing {
    // Seconds since the last interstitial or rewarded video closed.
    double minSecondsBetween = 0;
    // Seconds since the run started.
    double minRunSeconds = 0;
};

struct SimulatedAdConfig {
    // Every advert request fails with "no fill", to watch the game go on without adverts.
    bool noFill = false;
    // Press the close button of a card as soon as it shows (headless runs, tests).
    bool closeAutomatically = true;
    double interstitialCloseDelaySeconds = 2;
    double rewardedCountdownSeconds = 5;
    // Read at each interstitial request (the remote configuration may change it during a run);
    // empty: every request may fill.
    std::function<InterstitialPacing()> pacing;
    // The banner's height in units of a 540 px wide screen (it scales with the width).
    float bannerHeight = 84;
};

class SimulatedAdSdk final : public AdSdk, public Subsystem {
public:
    struct Call {
        int frame;
        std::string what;  // "initialise(KEY)", "showBanner", "setConsent(true)", ...
    };

    explicit SimulatedAdSdk(SimulatedAdConfig config = {}) : config_(config) {}

    // AdSdk
    void setConsent(bool consentGiven) override;
    void setUnderAgeOfConsent(bool underAge) override;
    void setDoNotSell(bool doNotSell) override;
    void setInitCallback(InitCallback callback) override;
    void initialise(const std::string& applicationKey) override;
    void setEventCallback(AdFormat format, EventCallback callback) override;
    void showBanner() override;
    void hideBanner() override;
    void showInterstitial() override;
    void showRewardedVideo() override;

    // Subsystem: delivers the callbacks that are due and runs the cards' clocks (real time),
    // in game frames and in the frames while a card covers the game.
    void beginFrame(Engine& engine) override;
    void coveredFrame(Engine& engine, float realDelta) override;

    // The banner strip's height in pixels on this screen.
    float bannerHeightPixels(const Screen& screen) const;

    // ---- what is on screen ----
    bool initialised() const { return initialised_; }
    bool bannerShown() const { return banner_ == Showing::Shown; }
    // The card on screen, if any.
    std::optional<AdFormat> cardShown() const;
    // A card has been asked for and comes up on the next pass (it covers the game then).
    bool cardOpening() const { return card_ == Showing::Opening; }
    bool closeButtonShown() const { return card_ == Showing::Shown && closeShown_; }
    // Seconds left on the rewarded card's countdown; 0 for other cards or none.
    double countdownLeft() const;
    // The player presses the card's close button; false when no close button shows.
    bool pressClose();

    // ---- what the game asked ----
    const std::vector<Call>& calls() const { return calls_; }
    // The calls' texts only, in order.
    std::vector<std::string> callTexts() const;
    bool consent() const { return consent_; }
    bool underAgeOfConsent() const { return underAge_; }
    bool doNotSell() const { return doNotSell_; }
    const SimulatedAdConfig& config() const { return config_; }

private:
    enum class Showing { No, Opening, Shown };
    struct Pending {
        int dueFrame;
        bool isInit;
        AdFormat format;
        AdEvent event;
    };

    void record(std::string what) { calls_.push_back({frame_, std::move(what)}); }
    void queue(bool isInit, AdFormat format, AdEventKind kind, std::string error = {});
    // The reason a request cannot be served now, or "".
    std::string refusal() const;
    void requestCard(AdFormat format, const char* call);
    // "no fill" when pacing holds this interstitial back, else "".
    std::string pacingRefusal() const;
    void tick(Engine& engine, double realDelta);
    void closeCard();
    void deliver(const Pending& pending);
    void fire(AdFormat format, const AdEvent& event);

    SimulatedAdConfig config_;
    std::vector<Call> calls_;
    std::vector<Pending> pending_;
    InitCallback initCallback_;
    EventCallback bannerCallback_, interstitialCallback_, rewardedCallback_;
    Engine* engine_ = nullptr;
    int frame_ = 0;
    int tick_ = 0;    // every pass, covered or not: when queued callbacks are due
    double now_ = 0;  // real seconds since the SDK started
    std::optional<double> lastCardClosedAt_;
    bool consent_ = false, underAge_ = false, doNotSell_ = false;
    bool initStarted_ = false, initialised_ = false;
    Showing banner_ = Showing::No;
    Showing card_ = Showing::No;
    AdFormat cardFormat_ = AdFormat::Interstitial;
    double cardOpenedAt_ = 0;
    bool closeShown_ = false;
};

}  // namespace engine
