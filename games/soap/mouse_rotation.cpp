/*
 * Turns the object by how far the first finger moved since the last frame. Each movement is added
 * to the current rotation, so a resting or lifted finger leaves the object as it stands.
 */
#include "games/soap/mouse_rotation.h"

#include "platform/input/input.h"

namespace games::soap {

void MouseRotationsoapcutting::bind(engine::ClassBinder<MouseRotationsoapcutting>& b) {
    b.field("rotSpeed", &MouseRotationsoapcutting::rotSpeed).doc("turning gain per unit of finger movement");
    b.field("collided", &MouseRotationsoapcutting::collided).doc("a flag the scenes carry (nothing reads it)");
    b.field("initialY", &MouseRotationsoapcutting::initialY).unit("degrees").doc("world Euler y on the first frame");
    b.field("xClamp", &MouseRotationsoapcutting::xClamp).unit("degrees").doc("a turn range the scenes carry (nothing reads it)");
    b.field("zClamp", &MouseRotationsoapcutting::zClamp).unit("degrees").doc("a turn range the scenes carry (nothing reads it)");
}

void MouseRotationsoapcutting::start() { initialY = transform().eulerAngles().y; }

void MouseRotationsoapcutting::lateUpdate() {
    const engine::Input& input = engine::Input::of(engine());
    if (input.touchCount() < 1) return;
    const engine::Touch& touch = input.touch(0);
    if (touch.phase != engine::TouchPhase::Moved) return;
    // Pixels to degrees: the gain over 18, a degree-to-radian factor and the frame time.
    const float gain = rotSpeed / 18.0f * 0.017453292f * engine().time().deltaTime;
    // With rotSpeed 1800 and a frame of 0.02 s the gain is about 0.035, so 10 pixels turn the
    // object about 0.35 degrees. World axes keep the finger's directions the same however the
    // object has already turned.
    transform().rotate({touch.deltaPosition.x * gain, 0.0f, touch.deltaPosition.y * gain}, engine::Space::World);
}

}  // namespace games::soap
