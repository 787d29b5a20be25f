/*
 * Draws repeatable numbers from a 64-bit state that nextU32 advances. The floats, ranges and unit
 * shapes are built on it, so a result depends on the seed and on the calls made before. Adding or
 * reordering a draw changes what later callers get.
 */
#include "platform/core/random.h"

#include <cmath>

namespace engine {

void Random::setSeed(std::uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to run through its full 2^64 period.
    inc_ = (seed << 1u) | 1u;
    nextU32();
    state_ += 0x853c49e6748fea9bULL + seed;
    nextU32();
}

std::uint32_t Random::nextU32() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// For a span of 6 the limit is 4294967292, so the top four raw values are drawn again.
int Random::range(int a, int b) {
    if (b <= a) return a;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps the draw uniform for spans that do not divide 2^32.
    std::uint64_t limit = (0x100000000ULL / span) * span;
    std::uint64_t r;
    do {
        r = nextU32();
    } while (r >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::value() { return static_cast<float>(nextU32() / 4294967295.0); }

float Random::range(float a, float b) {
    float t = value();
    float r = a + (b - a) * t;
    // Rounding could step past an end; keep the draw inside [a, b].
    if (a <= b) return r < a ? a : (r > b ? b : r);
    return r > a ? a : (r < b ? b : r);
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        // Braces fix the order of the draws as x, y, z.
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrLength() <= 1.0f) return p;
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        Vec3 p = insideUnitSphere();
        float len = p.length();
        // Points too near the centre are redrawn, as dividing by a tiny length gives a poor
        // direction.
        if (len > 1e-4f) return p / len;
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrLength() <= 1.0f) return p;
    }
}

}  // namespace engine
