#pragma once
// The run's random numbers: one seedable generator, so that a headless run with a seed repeats
// exactly. The algorithm (PCG32) is ours, so results do not depend on the standard library.

#include <cstdint>

#include "platform/core/math.h"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);

    std::uint32_t nextU32();
    // Integer from [a, b): b itself is never drawn. Returns a when b <= a.
    int range(int a, int b);
    // Float from [a, b], both ends included.
    float range(float a, float b);
    // Float from [0, 1], both ends included.
    float value();
    Vec3 insideUnitSphere();
    Vec3 onUnitSphere();
    Vec2 insideUnitCircle();

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace engine
