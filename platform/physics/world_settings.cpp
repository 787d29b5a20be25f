// The physics keys of a scene's "settings { ... }" block; other keys belong to other subsystems.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/world_impl.h"

namespace engine {

namespace {

// Turns a scene's parsed settings into the world's gravity, sleep thresholds and layer collision
// masks. Local values start at the defaults, accepted assignments replace them or add to a list of
// layer pairs, and only then is the result applied, so a key the scene omits goes back to its
// default. The readers return false on a bad value, which is logged and skipped while the rest
// still load.
void settingError(const FieldAssign& f, const std::string& message) {
    logError(f.pos.file, ":", f.pos.line, ": settings '", f.name, "': ", message, " (left at its default)");
}

bool number(const Value& v, double& out) {
    if (v.kind != Value::Kind::Number || !std::isfinite(v.number)) return false;
    out = v.number;
    return true;
}

bool readVec3(const Value& v, Vec3& out) {
    // Components are collected here first, so a bad third one leaves the caller's vector
    // untouched.
    double c[3];
    if (v.kind != Value::Kind::Tuple || v.items.size() != 3) return false;
    for (int i = 0; i < 3; ++i)
        if (!number(v.items[static_cast<size_t>(i)], c[i])) return false;
    out = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
    return true;
}

bool readLayer(const Value& v, int& out) {
    double d = 0;
    // The range keeps a layer valid both as an index into the 32 masks and as a shift of a 32-bit
    // one; 2.5 fails because its floor is 2.
    if (!number(v, d) || d != std::floor(d) || d < 0 || d > 31) return false;
    out = static_cast<int>(d);
    return true;
}

}  // namespace

void PhysicsWorld::sceneOpened(Engine&, const std::vector<FieldAssign>& settings) {
    Vec3 gravityNow{0, -9.81f, 0};
    float linear = kDefaultSleepLinear, angular = kDefaultSleepAngular;
    struct LayerPair {
        int a, b;
    };
    std::vector<LayerPair> apart;
    for (const FieldAssign& f : settings) {
        if (f.name == "gravity") {
            if (!readVec3(f.value, gravityNow)) settingError(f, "expected (x, y, z)");
        } else if (f.name == "sleepLinear" || f.name == "sleepAngular") {
            double d = 0;
            if (!number(f.value, d) || d < 0) {
                settingError(f, "expected a number of at least 0");
                continue;
            }
            (f.name == "sleepLinear" ? linear : angular) = static_cast<float>(d);
        } else if (f.name == "collisionMatrix") {
            if (f.value.kind != Value::Kind::List) {
                settingError(f, "expected a list of (layerA, layerB, false)");
                continue;
            }
            for (size_t i = 0; i < f.value.items.size(); ++i) {
                const Value& item = f.value.items[i];
                LayerPair p{};
                bool ok = item.kind == Value::Kind::Tuple && item.items.size() == 3 && readLayer(item.items[0], p.a) &&
                          readLayer(item.items[1], p.b) && item.items[2].kind == Value::Kind::Bool;
                if (!ok) {
                    settingError(f, "item " + std::to_string(i) + ": expected (layerA, layerB, false) with layers 0 to 31");
                    // Drops this item alone; later pairs in the list still count.
                    continue;
                }
                // Only pairs that do not collide need writing; "true" restates the default.
                if (!item.items[2].boolean) apart.push_back(p);
            }
        }
    }
    setGravity(gravityNow);
    setSleepThresholds(linear, angular);
    std::uint32_t masks[32];
    std::fill(std::begin(masks), std::end(masks), ~0u);
    for (const LayerPair& p : apart) {
        // Both directions are cleared to keep the matrix symmetric: for (3, 5), mask 3 loses bit 5
        // and mask 5 loses bit 3.
        masks[p.a] &= ~(1u << p.b);
        masks[p.b] &= ~(1u << p.a);
    }
    // Refiltering is needed only when some mask differs from those in force.
    if (std::equal(std::begin(masks), std::end(masks), impl_->layerMasks)) return;
    std::copy(std::begin(masks), std::end(masks), impl_->layerMasks);
    impl_->refilterAll();
}

}  // namespace engine
