#pragma once
// The vehicle that carries the container, and its character. The character picks an idle move
// every four seconds; at the win the vehicle drives off to the left with its load frozen in
// place and the character celebrates; at the fail the character walks away sadly.
//
// Child order the rules rely on: child 2 of the vehicle holds the turning wheel as its child 2;
// the rigid bodies below child 3 (the load) are frozen at the drive-off.

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace engine {
class Animator;
}

namespace games::popcorn {

class Vehicle : public engine::Component {
public:
    float speedofvehicle = 0;                     // seconds of the drive-off
    float speedwheel = 0;                         // seconds of the wheel turn
    engine::Handle<engine::GameObject> Chracter;  // its first child carries the animator
    float jumpspeed = 0;                          // kept for the scenes; nothing reads it

    // Where the vehicle drives at the win, and the wheel's final local rotation (degrees).
    static constexpr engine::Vec3 kDriveOffPosition{-8, 0, 0};
    static constexpr engine::Vec3 kWheelEndRotation{0, 0, -100};
    static constexpr float kIdleChoiceSeconds = 4;

    static void bind(engine::ClassBinder<Vehicle>& b);

    void start() override;

    void charanimations();
    void Myendvehicleanim();
    void sadanimation();

private:
    engine::Animator* characterAnimator() const;
    void trigger(const char* name) const;
    void freezeLoad();
};

}  // namespace games::popcorn
