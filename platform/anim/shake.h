#pragma once
// A soft shake of its object (a lost level's panel, a camera): side to side with a little up and
// down, dying away over `duration` seconds of real time. It moves the object by an offset it
// takes back each frame, so other movers (tweens sliding a panel in) keep their say.

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace engine {

class Shake : public Component {
public:
    float duration = 0.45f;
    float amplitude = 14;  // in the object's local units (canvas units for interface elements)
    float frequency = 22;  // swings a second
    bool playOnEnable = true;

    static void bind(ClassBinder<Shake>& b);

    void Play();
    bool shaking() const { return left_ > 0; }

    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    void apply(const Vec3& offset);
    float left_ = 0;
    Vec3 applied_;
};

}  // namespace engine
