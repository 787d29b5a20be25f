#include "games/soap/mouse_rotation.h"

#include "platform/input/input.h"

namespace games::soap {

void MouseRotationsoapcutting::bind(engine::ClassBinder<MouseRotationsoapcutting>& b) {
    b.field("rotSpeed", &MouseRotationsoapcutting::rotSpeed);
    b.field("collided", &MouseRotationsoapcutting::collided);
    b.field("initialY", &MouseRotationsoapcutting::initialY);
    b.field("xClamp", &MouseRotationsoapcutting::xClamp);
    b.field("zClamp", &MouseRotationsoapcutting::zClamp);
}

void MouseRotationsoapcutting::start() { initialY = transform().eulerAngles().y; }

void MouseRotationsoapcutting::lateUpdate() {
    const engine::Input& input = engine::Input::of(engine());
    if (input.touchCount() < 1) return;
    const engine::Touch& touch = input.touch(0);
    if (touch.phase != engine::TouchPhase::Moved) return;
    // Pixels to degrees: the gain over 18, a degree-to-radian factor and the frame time.
    const float gain = rotSpeed / 18.0f * 0.017453292f * engine().time().deltaTime;
    transform().rotate({touch.deltaPosition.x * gain, 0.0f, touch.deltaPosition.y * gain}, engine::Space::World);
}

}  // namespace games::soap
