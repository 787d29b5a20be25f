/*
 * Plays a short burst of confetti and flying coins. Play draws every random choice up front and
 * stores it in two lists, pieces_ and flights_; update ages and moves them on unscaled time and
 * erases the finished ones, and draw only reads them. The overlay pass is added by Play and taken
 * away once both lists are empty or the component is disabled, so nothing is drawn between
 * celebrations.
 */
#include "platform/ui/win_celebration.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/draw2d.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"

namespace engine {

namespace {

constexpr float kGravity = -1400;  // pixels/s^2 at 960 pixels of height

const Color kConfettiColours[] = {{1.00f, 0.36f, 0.45f, 1}, {1.00f, 0.80f, 0.20f, 1}, {0.30f, 0.80f, 1.00f, 1},
                                  {0.45f, 0.90f, 0.45f, 1}, {0.75f, 0.50f, 1.00f, 1}, {1.00f, 0.60f, 0.25f, 1}};

// Quadratic curve that starts at a, ends at c and is only pulled towards b; at t = 0.5 the weights
// are 0.25, 0.5 and 0.25.
Vec2 bezier(const Vec2& a, const Vec2& b, const Vec2& c, float t) {
    const float u = 1 - t;
    return a * (u * u) + b * (2 * u * t) + c * (t * t);
}

}  // namespace

void WinCelebration::bind(ClassBinder<WinCelebration>& b) {
    b.field("coinTarget", &WinCelebration::coinTarget)
        .doc("the RectTransform the coins fly to; none: the top right corner")
        .field("coins", &WinCelebration::coins)
        .unit("coins")
        .doc("coins that fly to the target")
        .field("confetti", &WinCelebration::confetti)
        .doc("confetti pieces thrown")
        .field("chime", &WinCelebration::chime)
        .doc("sound played as the coins arrive; none: \"sounds/chime.wav\"")
        .field("coinSprite", &WinCelebration::coinSprite)
        .doc("the coins' picture; none: \"sprites/coin.png\"")
        .field("playOnEnable", &WinCelebration::playOnEnable)
        .doc("plays each time the object is enabled")
        .op("Play", &WinCelebration::Play)
        .doc("plays the celebration");
}

Vec2 WinCelebration::burstCentre() const {
    if (const auto* rt = getComponent<RectTransform>()) return rt->screenRect().center();
    const Screen& s = engine().screen();
    return {s.width * 0.5f, s.height * 0.55f};
}

// An empty handle and a target without a RectTransform both fall through to the corner: on a 540 x
// 960 screen that is (486, 902.4).
Vec2 WinCelebration::targetCentre() const {
    if (GameObject* t = coinTarget.get())
        if (const auto* rt = t->getComponent<RectTransform>()) return rt->screenRect().center();
    const Screen& s = engine().screen();
    return {s.width - 0.1f * s.width, s.height - 0.06f * s.height};
}

void WinCelebration::Play() {
    const Screen& screen = engine().screen();
    // Lengths and speeds below are multiplied by this, so the burst keeps its proportions: 1 at
    // 960 pixels of height, 2 at 1920.
    const float unit = static_cast<float>(screen.height) / 960.0f;
    if (!chime) {
        std::string error;
        chime = engine().assets().load<AudioClip>(kDefaultChime, error);
        if (!chime) logWarning("WinCelebration on '", gameObject().path(), "': ", error);
    }
    // A failed load is not logged, because draw falls back to plain coloured quads; the next Play
    // tries again.
    if (!coinSprite) {
        std::string error;
        coinSprite = engine().assets().load<Sprite>("sprites/coin.png", error);
    }
    if (chime)
        if (auto* audio = service<AudioSystem>()) audio->playOneShot(*chime, 0.6f);

    // Calling Play during a celebration restarts it: the old pieces go and the arrival count
    // begins again, while an overlay pass already added is kept.
    pieces_.clear();
    flights_.clear();
    arrived_ = 0;
    // Confetti from two points low on the screen's sides, thrown up and inwards.
    for (int i = 0; i < confetti; ++i) {
        const bool left = i % 2 == 0;
        Piece p;
        p.position = {left ? -10.0f * unit : screen.width + 10.0f * unit, screen.height * random_.range(0.25f, 0.45f)};
        const float angle = random_.range(55.0f, 80.0f) * 3.14159265f / 180.0f;
        const float speed = random_.range(900.0f, 1500.0f) * unit;
        // The angle is measured up from the horizontal, so only x changes sign by side: 60 degrees
        // at 1000 gives (500, 866) from the left and (-500, 866) from the right.
        p.velocity = {std::cos(angle) * speed * (left ? 1.0f : -1.0f), std::sin(angle) * speed};
        p.turn = random_.range(0.0f, 360.0f);
        p.spin = random_.range(-720.0f, 720.0f);
        p.age = 0;
        p.life = random_.range(1.3f, 2.0f);
        p.size = Vec2{random_.range(10.0f, 16.0f), random_.range(5.0f, 9.0f)} * unit;
        // The 6 matches the length of kConfettiColours; change both together.
        p.color = kConfettiColours[static_cast<size_t>(random_.range(0, 6))];
        pieces_.push_back(p);
    }
    // Coins: out of the panel in a fan, then along a curve into the counter, one after another.
    const Vec2 from = burstCentre(), to = targetCentre();
    for (int i = 0; i < coins; ++i) {
        Flight f;
        const float angle = random_.range(0.0f, 6.2831853f);
        const Vec2 out{std::cos(angle), std::sin(angle)};
        f.from = from + out * (20.0f * unit);
        f.bulge = from + out * (random_.range(120.0f, 200.0f) * unit) + Vec2{0, 80.0f * unit};
        f.to = to;
        // Staggers the coins: the first leaves after 0.15 s, the tenth after 0.69 s.
        f.delay = 0.15f + 0.06f * static_cast<float>(i);
        f.age = 0;
        f.seconds = random_.range(0.55f, 0.75f);
        flights_.push_back(f);
    }
    // An id of 0 means no pass is held. The callback captures this, so the pass must be removed
    // before the component goes away.
    if (!overlayPass_)
        if (auto* overlay = service<Overlay2D>()) overlayPass_ = overlay->add(kOverlayOrder, [this](Draw2D& d) { draw(d); });
}

void WinCelebration::onEnable() {
    // Next frame: a panel shown and hidden again while its scene sets up does not celebrate.
    pending_ = playOnEnable;
}

void WinCelebration::update() {
    if (pending_) {
        pending_ = false;
        Play();
    }
    if (!playing()) return;
    // Capped so that a long frame does not make pieces jump: a stall of 0.3 s advances them by
    // 0.05 s only.
    const float dt = std::min(engine().time().unscaledDeltaTime, 0.05f);
    const float unit = static_cast<float>(engine().screen().height) / 960.0f;
    // The drag factor is exponential in dt, so two short steps slow a piece as much as one long
    // step. Against gravity the fall levels off near 1400 / 2.2, about 636 units per second.
    for (Piece& p : pieces_) {
        p.age += dt;
        // Air drag slows the paper quickly, so it flutters down instead of falling like stone.
        p.velocity = p.velocity * std::exp(-2.2f * dt) + Vec2{0, kGravity * unit * dt};
        p.position = p.position + p.velocity * dt;
        p.turn += p.spin * dt;
    }
    std::erase_if(pieces_, [](const Piece& p) { return p.age >= p.life; });
    for (Flight& f : flights_) f.age += dt;
    // Coins are erased only on arrival, so the drop in size is the number that landed in this
    // step.
    const auto before = flights_.size();
    std::erase_if(flights_, [](const Flight& f) { return f.age >= f.delay + f.seconds; });
    arrived_ += static_cast<int>(before - flights_.size());
    if (!playing()) stopDrawing();
}

void WinCelebration::draw(Draw2D& d) const {
    for (const Piece& p : pieces_) {
        Quad2D q;
        q.position = p.position;
        // The cosine flattens the height as the piece turns, and the added pixel keeps it visible
        // when edge-on.
        q.size = {p.size.x, p.size.y * std::fabs(std::cos(p.turn * 0.0174533f * 1.7f)) + 1};  // turning over in the air
        q.rotation = p.turn;
        q.color = p.color;
        // Opaque until the last 0.3 s, then fading: with a life of 1.5 s, an age of 1.35 s gives
        // 0.5.
        q.color.a = clamp01((p.life - p.age) / 0.3f);
        d.quad(q);
    }
    const Texture* coin = coinSprite && coinSprite->texture ? coinSprite->texture.get() : nullptr;
    const float unit = d.screenSize().y / 960.0f;
    for (const Flight& f : flights_) {
        if (f.age < f.delay) continue;
        const float t = clamp01((f.age - f.delay) / f.seconds);
        // Smoothstep: slow at both ends, fastest midway; t = 0.25 gives about 0.156.
        const float eased = t * t * (3 - 2 * t);
        Quad2D q;
        q.position = bezier(f.from, f.bulge, f.to, eased);
        // The coin grows from nothing over the first 15% of its flight, while the easing shrinks
        // it to 65% by the end, from a base of 46 units to about 30.
        const float grow = t < 0.15f ? t / 0.15f : 1.0f;
        q.size = Vec2{46, 46} * (unit * grow * (1 - 0.35f * eased));
        q.texture = coin;
        if (!coin) q.color = {1, 0.8f, 0.2f, 1};
        d.quad(q);
    }
}

// Can be called with no pass held. The id is cleared even when the overlay service is gone, so the
// next Play adds a new pass.
void WinCelebration::stopDrawing() {
    if (overlayPass_)
        if (auto* overlay = service<Overlay2D>()) overlay->remove(overlayPass_);
    overlayPass_ = 0;
}

void WinCelebration::onDisable() {
    pending_ = false;
    pieces_.clear();
    flights_.clear();
    stopDrawing();
}

}  // namespace engine
