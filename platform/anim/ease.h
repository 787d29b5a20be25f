#pragma once
// Easing curves: progress 0..1 in, eased progress out. Every curve gives 0 at 0 and 1 at 1;
// OutBack overshoots on the way, Flash blinks between the two ends before it settles.

#include <utility>

#include "platform/core/reflection.h"

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine, OutBack, OutBounce, Flash };

template <>
struct EnumNames<Ease> {
    static constexpr std::pair<const char*, Ease> values[] = {
        {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad}, {"InOutSine", Ease::InOutSine}, {"OutBack", Ease::OutBack},
        {"OutBounce", Ease::OutBounce}, {"Flash", Ease::Flash},
    };
};

// `param`: OutBack's overshoot (0 means the usual 1.70158); Flash's number of blinks (0 means 3).
float evaluateEase(Ease ease, float t, float param = 0);

}  // namespace engine
