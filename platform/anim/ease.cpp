/*
 * Maps linear progress to eased progress with one closed-form curve per case. The ends are settled
 * before the switch, so no curve has to be exact at 0 or 1.
 */
#include "platform/anim/ease.h"

#include <cmath>

#include "platform/core/math.h"

namespace engine {

namespace {

float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        // Centres t on this bounce's lowest point: t = 0.5 becomes about -0.045, and the result is
        // about 0.766.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// A triangle wave 0 -> 1 -> 0 ... with `blinks` peaks, the last one at t = 1.
float flash(float t, float blinks) {
    float n = blinks > 0 ? std::round(blinks) : 3;
    // An odd number of half waves ends on a peak: 3 blinks give 5 of them, so t = 0.4 gives x = 2
    // and a value of 0.
    float x = t * (2 * n - 1);
    float phase = std::fmod(x, 2.0f);
    return phase <= 1 ? phase : 2 - phase;
}

}  // namespace

float evaluateEase(Ease ease, float t, float param) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InOutSine: return 0.5f * (1 - std::cos(kPi * t));
        case Ease::OutBack: {
            float s = param != 0 ? param : 1.70158f;
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::OutBounce: return outBounce(t);
        case Ease::Flash: return flash(t, param);
    }
    return t;
}

}  // namespace engine
