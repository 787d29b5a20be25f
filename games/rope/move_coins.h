#pragma once
// The coin that a lost bend gives: it flies to "firstpos" at `speed`, then on to "CoinPos" (the
// coin counter) at 5 units per second and is gone; all the way it spins 8 degrees a frame.

#include "platform/core/engine.h"

namespace games::rope {

class MoveCoins : public engine::Component {
public:
    static constexpr const char* kCounterName = "CoinPos";
    static constexpr const char* kWaypointName = "firstpos";
    static constexpr float kArrival = 0.1f;
    static constexpr float kCounterSpeed = 5;
    static constexpr float kSpinPerFrame = 8;  // degrees, whatever the frame rate

    engine::Handle<engine::GameObject> movepos;   // "CoinPos"
    engine::Handle<engine::GameObject> firstpos;  // "firstpos"
    float speed = 2;                              // units per second
    bool change = false;                          // false: on the way to firstpos; true: to movepos

    static void bind(engine::ClassBinder<MoveCoins>& b);
    void start() override;
    void update() override;
};

}  // namespace games::rope
