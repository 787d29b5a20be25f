#pragma once
// Steers the knife with the finger. While the pointer is held the knife slides over the soap by
// the pointer's movement (screen x to world x, screen y to world z), a downward stroke tilts it
// to 90 degrees with the sharp edge on (cutting), an upward one to 110 degrees with the blunt
// edge on (pushing), and light haptic pulses come at most every 0.15 s.

#include "platform/core/engine.h"
#include "platform/packages/haptics/haptics.h"

namespace games::soap {

class Knife;
class Soap;

class KnifeControl : public engine::Component {
public:
    // World units the knife moves per viewport unit of pointer movement, times the frame time.
    static constexpr float kSpeedGain = 225.0f;
    static constexpr float kPulseInterval = 0.15f;  // seconds between haptic pulses
    static constexpr engine::Vec3 kCuttingAngles{90.0f, 15.0f, 0.0f};
    static constexpr engine::Vec3 kPushingAngles{110.0f, 15.0f, 0.0f};

    engine::Vec3 resetPos;  // world position at creation: x and z are the home column
    engine::Vec3 resetRot;  // world Euler angles at creation; scene data only
    float speed = 0;        // scene data only
    engine::Vec3 startPos;  // pointer of the previous frame, viewport coordinates
    engine::Vec3 endPos;    // pointer of this frame, viewport coordinates
    bool is90 = false;      // cutting mode
    engine::Handle<Knife> knife;
    engine::Handle<Soap> soap;
    float vibratetime = 0.3f;  // game time after which the next pulse may come
    bool vibrate = false;      // the pointer is held
    bool rotate = false;       // scene data only
    // The engine's haptics service, taken on the first frame; null without one.
    engine::Haptics* vibration = nullptr;

    static void bind(engine::ClassBinder<KnifeControl>& b);

    void awake() override;
    void start() override;
    void update() override;

private:
    engine::Vec3 pointerInViewport() const;
    void applyMode();
};

}  // namespace games::soap
