#pragma once
// Plain values of the physics layer: force modes, body options, contact and ray-cast results.

#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// Layer 2 is "Ignore Raycast": ray casts leave it out unless a mask names it.
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kAllLayers = ~0;
constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

enum class ForceMode {
    Force,           // newtons, spread over the next physics step
    Impulse,         // newton-seconds, applied at once
    VelocityChange,  // metres per second added at once, whatever the mass
    Acceleration,    // metres per second squared over the next physics step, whatever the mass
};

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

// How hard the body tries not to pass through thin colliders when fast. Every mode other than
// Discrete turns on swept tests sized from the body's colliders.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Axes a body may not move along or turn about (world axes). Written in files as a list of
// names: constraints = [FreezeRotationX, FreezePositionZ].
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool hasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flags)) != 0;
}

template <>
struct EnumNames<RigidbodyInterpolation> {
    static constexpr std::pair<const char*, RigidbodyInterpolation> values[] = {
        {"None", RigidbodyInterpolation::None},
        {"Interpolate", RigidbodyInterpolation::Interpolate},
        {"Extrapolate", RigidbodyInterpolation::Extrapolate},
    };
};

template <>
struct EnumNames<CollisionDetectionMode> {
    static constexpr std::pair<const char*, CollisionDetectionMode> values[] = {
        {"Discrete", CollisionDetectionMode::Discrete},
        {"Continuous", CollisionDetectionMode::Continuous},
        {"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic},
        {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative},
    };
};

// A list of flag names, one name, a number, or none.
template <>
struct FieldCodec<RigidbodyConstraints> {
    static std::string decode(const Value& v, RigidbodyConstraints& out, FieldLoader&);
};

struct ContactPoint {
    Vec3 point;            // world position, halfway between the two surfaces
    Vec3 normal;           // unit, pointing from the other collider towards the one told about it
    float separation = 0;  // distance between the surfaces; negative while they overlap
};

// What a component hears about a collision: everything is about the *other* side.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;    // the other collider's object
    Rigidbody* rigidbody = nullptr;      // the body the other collider belongs to, if any
    Vec3 relativeVelocity;               // this side's velocity minus the other's, before the step
    std::vector<ContactPoint> contacts;  // empty in onCollisionExit
};

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

}  // namespace engine
