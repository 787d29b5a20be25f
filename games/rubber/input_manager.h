#pragma once
// The cutter's drag: while the pointer is held the cutter follows the pointer's movement in the
// plane the player sees (screen right is world z, screen up is world y; world x never changes),
// kept inside the cutting area, and the blade turns away from where the cutter started.
// `onHold` opens the cut: it becomes true on the first movement of a press, stays true while
// the pointer is held, and ends with the release.

#include "platform/core/engine.h"

namespace engine {
class SpriteRenderer;
}

namespace games::rubber {

class InputManager : public engine::Component {
public:
    inline static engine::Handle<InputManager> instance;

    // The area the cutter stays in (world units).
    static constexpr float kMinY = 1, kMaxY = 13;
    static constexpr float kMinZ = -4, kMaxZ = 4;
    // How far the blade's right-hand axis may move towards its aim in one second (a vector
    // step, not an angle).
    static constexpr float kTurnPerSecond = 100;

    engine::Handle<engine::SpriteRenderer> aimCursor;
    engine::Handle<engine::GameObject> blade_Pivot;
    engine::Handle<engine::GameObject> cutter;
    float speed = 1;
    float speedMul = 1;
    bool onHold = false;
    engine::Vec3 defaultPos;
    engine::Vec3 defaultRot;
    engine::Vec3 startPos;
    engine::Vec3 endPos;
    engine::Vec3 prevPos;

    static void bind(engine::ClassBinder<InputManager>& b);

    void awake() override;
    void start() override;
    void update() override;

    // Whether the finger moved this frame: the first touch that moved says yes, the first that
    // stood still says no; touches that began or ended are passed over.
    bool HasMouseMoved() const;

private:
    engine::Vec3 pointerViewport() const;
    void drag();
    void turnBlade();
};

}  // namespace games::rubber
