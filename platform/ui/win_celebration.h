#pragma once
// A won level's celebration, put on the win panel: when shown, confetti bursts over the screen,
// a handful of coins jump out of the panel and fly to the coin counter (`coinTarget`), and the
// chime plays. Drawn over the interface, on real time (a paused game still celebrates), with its
// own random numbers, so that the game's draws do not change.

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/random.h"
#include "platform/core/reflection.h"

namespace engine {

struct AudioClip;
class Draw2D;
class Sprite;

class WinCelebration : public Component {
public:
    static constexpr int kOverlayOrder = 800;  // over the interface, under the scene fade
    static constexpr const char* kDefaultChime = "sounds/chime.wav";

    Handle<GameObject> coinTarget;  // a RectTransform; none: the top right corner
    int coins = 10;
    int confetti = 90;
    std::shared_ptr<AudioClip> chime;    // none: "sounds/chime.wav"
    std::shared_ptr<Sprite> coinSprite;  // none: "sprites/coin.png"
    bool playOnEnable = true;

    static void bind(ClassBinder<WinCelebration>& b);

    void Play();
    bool playing() const { return !pieces_.empty() || !flights_.empty(); }
    int coinsArrived() const { return arrived_; }

    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    struct Piece {
        Vec2 position, velocity;
        float turn, spin, age, life;
        Vec2 size;
        Color color;
    };
    struct Flight {
        Vec2 from, bulge, to;
        float delay, age, seconds;
    };
    void draw(Draw2D& d) const;
    Vec2 burstCentre() const;
    Vec2 targetCentre() const;
    void stopDrawing();

    std::vector<Piece> pieces_;
    std::vector<Flight> flights_;
    Random random_{0xC0FFEEu};
    int arrived_ = 0;
    int overlayPass_ = 0;
    bool pending_ = false;
};

}  // namespace engine
