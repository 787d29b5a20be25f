/*
 * Pushes the rope's end with a force taken from the shared pointer offset, so the push lasts while
 * the offset is not zero.
 */
#include "games/rope/rope_end.h"

#include "games/rope/pointer_offset.h"

namespace games::rope {

void RopeEnd::bind(engine::ClassBinder<RopeEnd>& b) {
    b.field("_rigidBody", &RopeEnd::_rigidBody).doc("the object's body, taken on the first frame");
}

void RopeEnd::start() {
    _rigidBody = getComponent<engine::Rigidbody>();
    offset_ = RopePointerOffset::Instance(engine());
}

void RopeEnd::fixedUpdate() {
    engine::Rigidbody* body = _rigidBody.get();
    const RopePointerOffset* shared = offset_.get();
    if (!body || !shared) return;
    // The offset's y already falls as the pointer moves up, so this minus turns upward movement
    // into positive z: y of -0.4 gives 1.6.
    body->addForce({kPush * shared->offset.x, 0, -kPush * shared->offset.y});
}

}  // namespace games::rope
