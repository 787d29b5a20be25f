/*
 * Plays the part of an advert network with a small state machine that advances once per pass.
 * Requests change a banner or card state from No to Opening and queue an outcome; tick() later
 * delivers it, which turns Opening into Shown and calls the game back. Game frames and covered
 * frames both end up in tick(), so clocks and callbacks keep going while a card covers the game.
 * Interstitials and rewarded videos share one card state, so only one of them can be open at a
 * time.
 */
#include "platform/services/simulated_ad_sdk.h"

#include <algorithm>

namespace engine {

namespace {
const char* flag(bool value) { return value ? "true" : "false"; }
}  // namespace

void SimulatedAdSdk::setConsent(bool consentGiven) {
    consent_ = consentGiven;
    record(std::string("setConsent(") + flag(consentGiven) + ")");
}

void SimulatedAdSdk::setUnderAgeOfConsent(bool underAge) {
    underAge_ = underAge;
    record(std::string("setUnderAgeOfConsent(") + flag(underAge) + ")");
}

void SimulatedAdSdk::setDoNotSell(bool doNotSell) {
    doNotSell_ = doNotSell;
    record(std::string("setDoNotSell(") + flag(doNotSell) + ")");
}

void SimulatedAdSdk::setInitCallback(InitCallback callback) {
    initCallback_ = std::move(callback);
    record("setInitCallback");
}

void SimulatedAdSdk::initialise(const std::string& applicationKey) {
    record("initialise(" + applicationKey + ")");
    // Like real SDKs, a second start-up request is ignored.
    if (initStarted_) return;
    initStarted_ = true;
    // The format is only a filler here: deliver() looks at isInit first and never reads it for a
    // start-up outcome.
    queue(true, AdFormat::Banner, applicationKey.empty() ? AdEventKind::Failed : AdEventKind::Opened,
          applicationKey.empty() ? "no application key" : "");
}

void SimulatedAdSdk::setEventCallback(AdFormat format, EventCallback callback) {
    record(std::string("setEventCallback(") + adFormatName(format) + ")");
    switch (format) {
        case AdFormat::Banner: bannerCallback_ = std::move(callback); break;
        case AdFormat::Interstitial: interstitialCallback_ = std::move(callback); break;
        case AdFormat::RewardedVideo: rewardedCallback_ = std::move(callback); break;
    }
}

std::string SimulatedAdSdk::refusal() const {
    // This turns true only when the start-up outcome is delivered, so a show request made right
    // after initialise() in the same frame still fails.
    if (!initialised_) return "not initialised";
    if (config_.noFill) return "no fill";
    return "";
}

void SimulatedAdSdk::showBanner() {
    record("showBanner");
    if (std::string why = refusal(); !why.empty()) {
        queue(false, AdFormat::Banner, AdEventKind::Failed, why);
        return;
    }
    // A repeated call while the banner is opening or shown queues nothing, so the game gets no
    // second Opened event.
    if (banner_ != Showing::No) return;
    banner_ = Showing::Opening;
    queue(false, AdFormat::Banner, AdEventKind::Opened);
}

void SimulatedAdSdk::hideBanner() {
    record("hideBanner");
    if (banner_ == Showing::Shown) queue(false, AdFormat::Banner, AdEventKind::Closed);
    banner_ = Showing::No;  // a banner still opening never appears
}

void SimulatedAdSdk::showInterstitial() { requestCard(AdFormat::Interstitial, "showInterstitial"); }
void SimulatedAdSdk::showRewardedVideo() { requestCard(AdFormat::RewardedVideo, "showRewardedVideo"); }

std::string SimulatedAdSdk::pacingRefusal() const {
    if (!config_.pacing) return "";
    InterstitialPacing pacing = config_.pacing();
    if (now_ < pacing.minRunSeconds) return "no fill";
    // Empty until a first card has closed, so the first interstitial is held back by the run time
    // alone. The closing of a rewarded video counts too.
    if (lastCardClosedAt_ && now_ - *lastCardClosedAt_ < pacing.minSecondsBetween) return "no fill";
    return "";
}

float SimulatedAdSdk::bannerHeightPixels(const Screen& screen) const {
    // A height of 84 on a screen 1080 pixels wide gives 84 * 1080 / 540 = 168 pixels.
    return config_.bannerHeight * static_cast<float>(screen.width) / 540.0f;
}

void SimulatedAdSdk::requestCard(AdFormat format, const char* call) {
    record(call);
    std::string why = refusal();
    // A card that is still opening counts as well: of two requests in one frame, the second fails.
    if (why.empty() && card_ != Showing::No) why = "another advert is showing";
    if (why.empty() && format == AdFormat::Interstitial) why = pacingRefusal();
    if (!why.empty()) {
        queue(false, format, AdEventKind::Failed, why);
        return;
    }
    card_ = Showing::Opening;
    cardFormat_ = format;
    // Left true from the previous card, this would show the close button at once and skip the
    // reward in tick().
    closeShown_ = false;
    queue(false, format, AdEventKind::Opened);
}

std::optional<AdFormat> SimulatedAdSdk::cardShown() const {
    if (card_ != Showing::Shown) return std::nullopt;
    return cardFormat_;
}

double SimulatedAdSdk::countdownLeft() const {
    if (card_ != Showing::Shown || cardFormat_ != AdFormat::RewardedVideo) return 0;
    return std::max(0.0, config_.rewardedCountdownSeconds - (now_ - cardOpenedAt_));
}

bool SimulatedAdSdk::pressClose() {
    if (!closeButtonShown()) return false;
    closeCard();
    // closeCard() leaves cardFormat_ alone, so it still names the card just closed. The game is
    // uncovered at once, while its Closed event follows on the next pass.
    queue(false, cardFormat_, AdEventKind::Closed);
    return true;
}

void SimulatedAdSdk::closeCard() {
    card_ = Showing::No;
    lastCardClosedAt_ = now_;
    if (engine_) engine_->setCovered(false);
}

std::vector<std::string> SimulatedAdSdk::callTexts() const {
    std::vector<std::string> out;
    for (const Call& c : calls_) out.push_back(c.what);
    return out;
}

void SimulatedAdSdk::queue(bool isInit, AdFormat format, AdEventKind kind, std::string error) {
    // tick() raises tick_ before it looks for due entries, so this one is due on the very next
    // pass, or on the pass after the current one when a callback queues it.
    pending_.push_back({tick_ + 1, isInit, format, {kind, std::move(error)}});
}

void SimulatedAdSdk::beginFrame(Engine& engine) {
    // Not updated in covered frames: calls made while a card is open are recorded with the number
    // of the last game frame.
    frame_ = engine.time().frameCount;
    tick(engine, engine.time().unscaledDeltaTime);
}

void SimulatedAdSdk::coveredFrame(Engine& engine, float realDelta) { tick(engine, realDelta); }

void SimulatedAdSdk::tick(Engine& engine, double realDelta) {
    engine_ = &engine;
    ++tick_;
    now_ += realDelta;

    // Callbacks may make new requests; those wait for a later frame.
    std::vector<Pending> due;
    // Entries not yet due go to the front. The stable partition keeps both groups in request
    // order, so callbacks arrive in the order the game asked.
    auto split = std::stable_partition(pending_.begin(), pending_.end(), [this](const Pending& p) { return p.dueFrame > tick_; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    // The due entries must leave pending_ before any is delivered, because a callback can push new
    // ones and invalidate iterators into the vector.
    pending_.erase(split, pending_.end());
    for (const Pending& p : due) deliver(p);

    if (card_ == Showing::Shown && !closeShown_) {
        bool rewarded = cardFormat_ == AdFormat::RewardedVideo;
        double wait = rewarded ? config_.rewardedCountdownSeconds : config_.interstitialCloseDelaySeconds;
        if (now_ - cardOpenedAt_ >= wait) {
            closeShown_ = true;
            // Fired directly instead of queued, and before the automatic close below, so the game
            // hears Reward a pass earlier than Closed. With a 5 s countdown, a card opened at 1.0
            // pays out on the first pass where now_ reaches 6.0.
            if (rewarded) fire(AdFormat::RewardedVideo, {AdEventKind::Reward, {}});
        }
    }
    if (config_.closeAutomatically) pressClose();
    // Set again on each pass, after the deliveries, so the strip follows a change of screen width
    // and a banner opened in this pass already has its room.
    engine.screen().advertInsets.bottom = bannerShown() ? bannerHeightPixels(engine.screen()) : 0;
}

void SimulatedAdSdk::deliver(const Pending& p) {
    if (p.isInit) {
        // Set before the callback runs, so the game can request adverts from inside it.
        initialised_ = p.event.kind != AdEventKind::Failed;
        InitCallback callback = initCallback_;  // a callback may replace itself
        if (callback) callback(initialised_, p.event.error);
        return;
    }
    if (p.event.kind == AdEventKind::Opened) {
        if (p.format == AdFormat::Banner) {
            if (banner_ != Showing::Opening) return;  // hidden before it appeared
            banner_ = Showing::Shown;
        } else {
            if (card_ != Showing::Opening) return;
            card_ = Showing::Shown;
            // The clock starts when the card appears, not when it was requested.
            cardOpenedAt_ = now_;
            if (engine_) engine_->setCovered(true);
        }
    }
    // Failed and Closed events come straight here; only Opened depends on the state still being
    // Opening.
    fire(p.format, p.event);
}

void SimulatedAdSdk::fire(AdFormat format, const AdEvent& event) {
    // A copy: a callback may replace itself while it runs.
    EventCallback callback = format == AdFormat::Banner         ? bannerCallback_
                             : format == AdFormat::Interstitial ? interstitialCallback_
                                                                : rewardedCallback_;
    if (callback) callback(format, event);
}

}  // namespace engine
