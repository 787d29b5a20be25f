/*
 * Does all its work once, in start. Each piece's direction is measured from this object's
 * position, so the pieces must already be placed around it.
 */
#include "games/pipe/break_effect.h"

#include "games/pipe/camera_shake.h"
#include "platform/physics/rigidbody.h"

namespace games::pipe {

void BreakEffect::bind(engine::ClassBinder<BreakEffect>& b) {
    b.field("explosionForce", &BreakEffect::explosionForce)
        .doc("push given to each piece of the broken cutter")
        .field("cutterPieces", &BreakEffect::cutterPieces)
        .doc("the pieces of the broken cutter");
}

void BreakEffect::start() {
    if (auto* shake = CameraShake::Instance()) shake->shakeDuration = kShakeSeconds;
    engine::Random& random = engine().random();
    const engine::Vec3 centre = transform().position();
    for (const auto& handle : cutterPieces) {
        engine::Rigidbody* piece = handle.get();
        if (!piece) continue;
        engine::Vec3 out = (piece->transform().position() - centre).normalized();
        // Replaces the height so that pieces rise whichever side they lie on: (1, 0, 0) becomes
        // (1, 0.8, 0), then about (0.78, 0.62, 0) once normalised.
        out.y = kRise;
        out = out.normalized();
        piece->setVelocity(out * explosionForce * random.range(0.5f, 1.5f));
        // The range spans zero, so pieces spin either way.
        piece->setAngularVelocity(out * explosionForce * random.range(-1.5f, 1.5f));
    }
    engine().destroy(&gameObject(), kLifeSeconds);
}

}  // namespace games::pipe
