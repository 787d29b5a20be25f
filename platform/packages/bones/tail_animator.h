#pragma once
// A chain of bone objects that swings behind its root, like a tail or a loose band's strands.
//
// The chain is the first bone and its first children down the line (or the `bones` list when
// the scene gives one). Each bone is pulled towards the place its rest pose puts it relative to
// the bone before it, by a spring with damping, and kept at its rest distance from that bone;
// so when the root moves or turns, the chain lags, swings and settles. Switching the component
// off stops the chain where it is.

#include <vector>

#include "platform/core/engine.h"

namespace engine {

class TailAnimator : public Component {
public:
    Handle<GameObject> firstBone;           // default: the first child of this object
    std::vector<Handle<GameObject>> bones;  // explicit chain; empty: follow first children
    float stiffness = 60;                   // spring, 1 / s^2
    float damping = 8;                      // 1 / s
    Vec3 gravity{0, -2, 0};                 // extra pull on the bones, world units / s^2

    static void bind(ClassBinder<TailAnimator>& b);

    void start() override;
    void lateUpdate() override;

    int boneCount() const { return static_cast<int>(chain_.size()); }

private:
    struct Bone {
        Handle<GameObject> object;
        Vec3 restOffset;  // from the bone before, in that bone's space
        Quat restLocal;   // rotation relative to the bone before
        float restLength = 0;
        Vec3 position;  // simulated world position
        Vec3 velocity;
    };
    std::vector<Bone> chain_;
    bool ready_ = false;
};

}  // namespace engine
