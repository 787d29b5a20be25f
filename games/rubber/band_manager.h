#pragma once
// The band registry of a level and the launcher of loose bands. In a Normal level the registry
// is every band found by its tag when the level starts; in the other levels it is the list the
// scene gives (special levels hold two managers, one per list). Cut bands drop out of it; the
// level manager reads `totalBands` to tell whether any are left.
//
// Loose bands are thrown from this object's own position towards `myTarget` (not from the cut
// point), so where the manager stands decides how the bands fly.

#include <vector>

#include "platform/core/prefab.h"

namespace games::rubber {

class BandManager : public engine::Component {
public:
    // The manager created last.
    inline static engine::Handle<BandManager> instance;

    inline static const char* const kHorizontalTag = "Horizontal";
    inline static const char* const kVerticalTag = "Vertical";
    inline static const char* const kDiagonalTag = "Diagonal";
    // Taken off the x component of every throw; vertical bands lose z, horizontal ones y.
    static constexpr float kBackwardSpeed = 2.0f;

    engine::Prefab vBand;
    engine::Prefab hBand;
    engine::Handle<engine::GameObject> myTarget;
    std::vector<engine::Handle<engine::GameObject>> bands;
    int totalBands = 0;
    float heightMul = 1;
    float shootAngle = 90;  // kept for the scenes; every throw uses a 45 degree elevation
    std::vector<engine::Handle<engine::GameObject>> hBands;
    std::vector<engine::Handle<engine::GameObject>> vBands;
    std::vector<engine::Handle<engine::GameObject>> dBands;
    std::vector<engine::Handle<engine::GameObject>> balloons;

    static void bind(engine::ClassBinder<BandManager>& b);

    void awake() override;
    void start() override;
    void update() override;

    void SpawnVerticalRubberband(const engine::Vec3& point, const engine::Color& color);
    void SpawnHorizontalRubberband(const engine::Vec3& point, const engine::Color& color);
    // The throw towards `target` from this object; `angle` is accepted and not used. A target
    // more than 45 degrees below gives no speed at all (the band just drops), with a warning.
    engine::Vec3 BallisticVel(const engine::Transform& target, float angle) const;
    engine::Vec3 BallisticVel_Horizontal(const engine::Transform& target, float angle) const;
    // Builds the registry from the bands' tags (Normal levels only).
    void TotalBandsPresent();

    // Takes a band out of the registry at once (the cutter does it on the band it cuts).
    void forget(const engine::GameObject& band);

private:
    // A copy of `prefab` at the cut point, made dynamic, thrown and painted. A band that keeps
    // its height loses the throw's z (vertical bands), the others lose its height.
    void launch(const engine::Prefab& prefab, const engine::Vec3& point, const engine::Quat& rotation, const engine::Color& color,
                bool keepsHeight);
    engine::Vec3 throwVelocity() const;
};

}  // namespace games::rubber
