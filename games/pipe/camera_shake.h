#pragma once
// Shakes the camera by its local position: the amplitude falls as the remaining duration runs
// down, and the camera goes back to where it stood when the shake is over.

#include "shell/singleton_pipe.h"

namespace games::pipe {

class CameraShake : public shell::SingletonPipe<CameraShake> {
public:
    static constexpr float kBlend = 0.3f;  // share of the way to the shaken point per frame

    engine::Handle<engine::GameObject> camTransform;  // the main camera when left empty
    float shakeDuration = 0;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1.0f;
    engine::Vec3 originalPos;

    static void bind(engine::ClassBinder<CameraShake>& b);

    void awake() override;
    void onEnable() override;
    void update() override;

    void Shake(float duration) { shakeDuration = duration; }
};

}  // namespace games::pipe
