/*
 * Treats a positive shakeDuration as a running shake: Shake or a direct write to the field starts
 * one, and update counts it down. The rest position is taken when the component is enabled, so
 * camTransform has to be resolved before that.
 */
#include "games/pipe/camera_shake.h"

#include "platform/core/camera.h"

namespace games::pipe {

void CameraShake::bind(engine::ClassBinder<CameraShake>& b) {
    b.field("camTransform", &CameraShake::camTransform)
        .doc("the camera object shaken; the main camera when left empty")
        .field("shakeDuration", &CameraShake::shakeDuration)
        .unit("seconds")
        .doc("time the shake still runs")
        .field("shakeAmount", &CameraShake::shakeAmount)
        .unit("metres")
        .doc("largest offset of the shake")
        .field("decreaseFactor", &CameraShake::decreaseFactor)
        .doc("how fast the remaining duration runs down, times real time")
        .field("originalPos", &CameraShake::originalPos)
        .unit("metres")
        .doc("the camera's local position before the shake");
    b.op("Shake", &CameraShake::Shake).doc("shakes the camera for the given seconds");
}

void CameraShake::awake() {
    SingletonPipe::awake();
    if (camTransform) return;
    engine::logWarning("[CameraShake] camTransform no assigned! Will be taken the MainCamera's transform.");
    if (auto* camera = engine::Camera::main(engine())) camTransform = &camera->gameObject();
}

void CameraShake::onEnable() {
    // Whatever position the camera has at this moment counts as rest.
    if (camTransform) originalPos = camTransform->transform().localPosition();
}

void CameraShake::update() {
    engine::GameObject* cam = camTransform.get();
    if (!cam) return;
    engine::Transform& t = cam->transform();
    if (shakeDuration <= 0) {
        shakeDuration = 0;
        // Written on every frame without a shake, so local moves made to this camera by other code
        // do not last while the component is enabled.
        t.setLocalPosition(originalPos);
        return;
    }
    // The reach shrinks with the time left: an amount of 0.7 gives up to 1.4 with 2 s left and
    // 0.35 with 0.5 s left.
    const engine::Vec3 shaken = originalPos + engine().random().insideUnitSphere() * shakeAmount * shakeDuration;
    t.setLocalPosition(engine::lerp(t.localPosition(), shaken, kBlend));
    shakeDuration -= engine().time().deltaTime * decreaseFactor;
}

}  // namespace games::pipe
