#pragma once
// Turns the spiro gears while the finger is held, with a light haptic pulse at most every
// 0.15 s. In idle mode the gears turn by themselves, faster and faster (the speed factor grows
// from 1 towards 20 while the finger stays down); otherwise prepared tween animations on the
// outer and inner gear are played while the finger is down and paused when it is lifted. A
// release always brings the speed factor back to 1.

#include <vector>

#include "platform/core/engine.h"

namespace engine {
class Haptics;
}

namespace games::drawing {

class OnTouch : public engine::Component {
public:
    // One inner gear that can be chosen (by "currentspiro") and its own speed.
    struct GearProperties {
        engine::Handle<engine::GameObject> Gear;
        float RotationSpeedinner = 0;  // degrees per second at speed factor 1
        static void bind(engine::StructBinder<GearProperties>& b);
    };

    engine::Handle<engine::GameObject> grariOuter;  // the outer gear
    std::vector<GearProperties> gearProperties;     // by spiro number
    engine::Handle<engine::GameObject> grariInner;  // the inner gear of animation mode
    // The haptics service, looked up on the first frame (a service here, not a scene object, so
    // it is not a scene field). Null: the gears turn without pulses.
    engine::Haptics* vibration = nullptr;
    float RotationSpeedouter = 0;  // degrees per second at speed factor 1
    float SpeedIncreaseTime = 0;   // growth of the speed factor per second of holding
    float vibratetime = 0.3f;      // game time after which the next pulse may fire
    bool vibrate = false;
    bool rotate = false;
    float duration = 1;  // the speed factor
    bool idlespiro = false;

    static constexpr float kTopSpeedFactor = 20;
    static constexpr float kPulseInterval = 0.15f;

    static void bind(engine::ClassBinder<OnTouch>& b);
    void start() override;
    void update() override;

private:
    void turnIdleGears(float dt);
    void playTweens(bool play);
    int warnedSpiro_ = -1;  // the last bad "currentspiro" reported, so a bad value is told once
};

}  // namespace games::drawing
