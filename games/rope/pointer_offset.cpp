/*
 * Gathers pointer movement into one offset that other components read, adding the scaled axes at
 * each physics step.
 */
#include "games/rope/pointer_offset.h"

#include "platform/input/input.h"

namespace games::rope {

void RopePointerOffset::bind(engine::ClassBinder<RopePointerOffset>& b) {
    b.field("offset", &RopePointerOffset::offset).unit("pixels").doc("added to the pointer position before it is used");
}

void RopePointerOffset::fixedUpdate() {
    if (const auto* input = service<engine::Input>()) gather(input->axis("Mouse X"), input->axis("Mouse Y"));
}

void RopePointerOffset::gather(float mouseX, float mouseY) {
    // Clamping the sum means extra movement is not banked: 1.8 plus 0.4 times 1 is held at 2, and
    // moving back takes effect at once.
    offset.x = engine::clamp(offset.x + kGain * mouseX, -kLimit, kLimit);
    offset.y = engine::clamp(offset.y - kGain * mouseY, -kLimit, kLimit);
}

}  // namespace games::rope
