/*
 * Simulates a chain of bones as damped springs and writes the result to their transforms. start
 * records the rest pose of each bone relative to the one before it, and lateUpdate works from root
 * to tip, using the pose just computed for one bone as the parent of the next. Position and
 * velocity are kept in world space between frames, which is what makes the chain lag behind its
 * root.
 */
#include "platform/packages/bones/tail_animator.h"

namespace engine {

void TailAnimator::bind(ClassBinder<TailAnimator>& b) {
    b.field("firstBone", &TailAnimator::firstBone)
        .doc("the first bone of the chain; none: the first child of this object")
        .field("bones", &TailAnimator::bones)
        .doc("the bones in order from the root; empty: follow first children down from firstBone")
        .field("stiffness", &TailAnimator::stiffness)
        .unit("1 / s^2")
        .doc("spring pulling each bone back toward its rest pose")
        .field("damping", &TailAnimator::damping)
        .unit("1 / s")
        .doc("how fast the bones' swinging dies away")
        .field("gravity", &TailAnimator::gravity)
        .unit("metres per second squared")
        .doc("extra pull on the bones, in world space");
}

void TailAnimator::start() {
    std::vector<GameObject*> objects;
    if (!bones.empty()) {
        // Empty handles are skipped, so the next bone in the list links to the last one found.
        for (const auto& h : bones)
            if (GameObject* o = h.get()) objects.push_back(o);
    } else {
        GameObject* o = firstBone.get();
        if (!o && gameObject().childCount() > 0) o = gameObject().child(0);
        for (; o; o = o->childCount() > 0 ? o->child(0) : nullptr) objects.push_back(o);
    }
    chain_.clear();
    // The first bone is measured from this object. Whatever pose the objects have when start runs
    // becomes the rest pose.
    GameObject* before = &gameObject();
    for (GameObject* o : objects) {
        Bone b;
        b.object = o;
        Transform& pt = before->transform();
        b.restOffset = pt.inverseTransformPoint(o->transform().position());
        b.restLocal = pt.rotation().inverse() * o->transform().rotation();
        b.restLength = distance(pt.position(), o->transform().position());
        b.position = o->transform().position();
        chain_.push_back(b);
        before = o;
    }
    ready_ = true;
}

void TailAnimator::lateUpdate() {
    if (!ready_) return;
    float dt = engine().time().deltaTime;
    if (dt <= 0) return;
    Vec3 parentPos = transform().position();
    Quat parentRot = transform().rotation();
    Vec3 parentScale = transform().lossyScale();
    for (Bone& b : chain_) {
        GameObject* o = b.object.get();
        if (!o) break;  // a bone removed (it touched the ground): the rest of the chain hangs on it
        Vec3 target = parentPos + parentRot * scaleVec(b.restOffset, parentScale);
        // With stiffness 60, a bone 0.1 units from its target is pulled at 6 units/s^2. Velocity
        // is updated before position, which keeps the spring steadier than the reverse order.
        Vec3 accel = (target - b.position) * stiffness - b.velocity * damping + gravity;
        b.velocity += accel * dt;
        b.position += b.velocity * dt;
        // Keep the bone at its rest distance from the one before it.
        Vec3 d = b.position - parentPos;
        float len = d.length();
        float rest = b.restLength;
        // Keeps the direction but restores the length: rest 0.5 and len 0.8 scale d by 0.625. The
        // limits avoid dividing by almost zero.
        if (len > 1e-6f && rest > 1e-6f) b.position = parentPos + d * (rest / len);
        Quat rot = parentRot * b.restLocal;
        Vec3 restDir = (target - parentPos).normalized();
        Vec3 nowDir = (b.position - parentPos).normalized();
        // Turns the bone by the swing from its rest direction to its current one. Unit directions
        // have squared length 1 and pass the test; near-zero ones leave the rest rotation.
        if (restDir.sqrLength() > 0.5f && nowDir.sqrLength() > 0.5f) rot = Quat::fromToRotation(restDir, nowDir) * rot;
        // World poses are set parent first, since moving a parent carries its children along.
        o->transform().setPosition(b.position);
        o->transform().setRotation(rot);
        parentPos = b.position;
        parentRot = rot;
        parentScale = o->transform().lossyScale();
    }
}

}  // namespace engine
