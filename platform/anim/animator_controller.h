#pragma once
// The data an Animator plays: parameters, and per layer the states with their keyframed tracks
// and the transitions between them. Read from a JSON file (format in docs/animation.md) as an
// asset, so every Animator using one file shares it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace engine {

enum class AnimParamType { Trigger, Bool, Int };

struct AnimParameter {
    std::string name;
    AnimParamType type = AnimParamType::Trigger;
    int defaultValue = 0;  // bools are 0 or 1
};

// Local values of the object the Animator is on.
enum class AnimProperty { Position, Rotation, Scale };

struct AnimKey {
    float time = 0;
    Vec3 value;
};

struct AnimTrack {
    AnimProperty property = AnimProperty::Position;
    // Keys are offsets from the pose the object had when the Animator first ran (scale: factors).
    bool relative = false;
    std::vector<AnimKey> keys;  // at least one, in time order
    // Straight lines between keys; the first and last key hold before and after.
    Vec3 sample(float time) const;
};

struct AnimState {
    std::string name;
    float length = 0;  // seconds; the last key's time unless given
    bool loop = false;
    float speed = 1;
    std::vector<AnimTrack> tracks;
};

struct AnimCondition {
    enum class Op { TriggerSet, Equal, NotEqual, Greater, Less, GreaterEqual, LessEqual };
    int parameter = 0;
    Op op = Op::TriggerSet;
    int value = 0;
    bool holds(int current) const;
};

constexpr int kAnyState = -1;

struct AnimTransition {
    int from = kAnyState;  // a state index, or any state but the target
    int to = 0;
    std::vector<AnimCondition> conditions;
    // When >= 0: fires only once the state has played this share of its length (1 = its end).
    float exitTime = -1;
};

struct AnimLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;  // in priority order: the first that can fire does
    int findState(std::string_view name) const;
};

struct AnimatorController {
    std::string source;  // file it was read from, for messages
    std::vector<AnimParameter> parameters;
    std::vector<AnimLayer> layers;
    int findParameter(std::string_view name) const;
};

// Reads a controller from JSON text. False with `error` (naming `source` and the place) on any
// mistake; `out` is then left as it was.
bool parseAnimatorController(std::string_view json, const std::string& source, AnimatorController& out, std::string& error);

}  // namespace engine
