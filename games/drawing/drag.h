#pragma once
// Drags an object across the horizontal plane at its own height: pressed on its collider, it
// follows the point under the pointer (at the depth it had when pressed) slowly, lagging behind,
// until the pointer is let go.

#include "platform/core/engine.h"

namespace engine {
class Camera;
class Input;
}  // namespace engine

namespace games::drawing {

class Drag : public engine::Component {
public:
    engine::Vec3 screenPoint;  // the object's screen position (x, y pixels, z depth) at the press
    engine::Vec3 offset;       // object position minus the pointer's world point at the press
    engine::Vec3 mousePos;     // the last drag target

    // Share of the way to the target covered per second of frame time.
    static constexpr float kFollowRate = 0.3f;

    static void bind(engine::ClassBinder<Drag>& b);
    void onPointerDown() override;
    void onPointerUp() override;
    void update() override;

private:
    // Held since a press on this object. The follow runs every frame of the hold, also while the
    // pointer stands still: the pointer's drag hook only fires on frames it moves.
    bool dragging_ = false;
    void follow(const engine::Camera& camera, const engine::Input& input);
};

}  // namespace games::drawing
