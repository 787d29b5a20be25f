/*
 * Three components that turn their object every frame, scaled by frame time so the speed does not
 * depend on the frame rate.
 */
#include "shell/rotators.h"

#include <cmath>

namespace shell {

void SimpleRotator::bind(engine::ClassBinder<SimpleRotator>& b) {
    b.field("speed", &SimpleRotator::speed).unit("degrees per second").doc("turn about the world's vertical axis");
}

// At speed 10, a frame of 0.02 s turns the object by 0.2 degrees.
void SimpleRotator::update() { transform().rotate(engine::Vec3::up(), speed * engine().time().deltaTime, engine::Space::World); }

void RotateMe::bind(engine::ClassBinder<RotateMe>& b) {
    b.field("dirAxis", &RotateMe::dirAxis).unit("degrees per second").doc("turn about each of the object's own axes");
}

void RotateMe::update() { transform().rotate(dirAxis * engine().time().deltaTime, engine::Space::Self); }

void Rotate::bind(engine::ClassBinder<Rotate>& b) {
    b.field("angle", &Rotate::angle).unit("degrees").doc("the Euler angles kept from the first frame; the vertical one turns on");
}

// Must run before the first update, which writes all three angles back.
void Rotate::start() { angle = transform().eulerAngles(); }

// Sets the whole rotation from the kept angles, so turns made elsewhere are overwritten. From 359
// degrees, a frame of 0.02 s gives 361, stored as 1.
void Rotate::update() {
    // Kept within one turn so that hours of play lose no precision; the pose is the same.
    angle.y = std::fmod(angle.y + kDegreesPerSecond * engine().time().deltaTime, 360.0f);
    transform().setEulerAngles(angle);
}

}  // namespace shell
