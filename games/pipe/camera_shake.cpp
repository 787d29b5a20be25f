#include "games/pipe/camera_shake.h"

#include "platform/core/camera.h"

namespace games::pipe {

void CameraShake::bind(engine::ClassBinder<CameraShake>& b) {
    b.field("camTransform", &CameraShake::camTransform)
        .field("shakeDuration", &CameraShake::shakeDuration)
        .field("shakeAmount", &CameraShake::shakeAmount)
        .field("decreaseFactor", &CameraShake::decreaseFactor)
        .field("originalPos", &CameraShake::originalPos);
    b.op("Shake", &CameraShake::Shake);
}

void CameraShake::awake() {
    SingletonPipe::awake();
    if (camTransform) return;
    engine::logWarning("[CameraShake] camTransform no assigned! Will be taken the MainCamera's transform.");
    if (auto* camera = engine::Camera::main(engine())) camTransform = &camera->gameObject();
}

void CameraShake::onEnable() {
    if (camTransform) originalPos = camTransform->transform().localPosition();
}

void CameraShake::update() {
    engine::GameObject* cam = camTransform.get();
    if (!cam) return;
    engine::Transform& t = cam->transform();
    if (shakeDuration <= 0) {
        shakeDuration = 0;
        t.setLocalPosition(originalPos);
        return;
    }
    const engine::Vec3 shaken = originalPos + engine().random().insideUnitSphere() * shakeAmount * shakeDuration;
    t.setLocalPosition(engine::lerp(t.localPosition(), shaken, kBlend));
    shakeDuration -= engine().time().deltaTime * decreaseFactor;
}

}  // namespace games::pipe
