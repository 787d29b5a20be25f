/*
 * Drives the vehicle's tweens and its character's animation triggers. From the start a repeating
 * call picks idle moves at random; the win and fail operations both cancel that repetition before
 * setting their own trigger, so a later idle pick cannot replace the ending. Parts of the vehicle
 * are found by child position, which ties this code to the order of the object tree.
 */
#include "games/popcorn/vehicle.h"

#include "games/popcorn/sound_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace games::popcorn {

namespace {
// Child positions count from 0, so the wheel is the third child of the vehicle's third child, and
// the load is the fourth child.
constexpr int kWheelGroup = 2;  // the vehicle's child holding the turning wheel
constexpr int kWheel = 2;       // the wheel within that group
constexpr int kLoad = 3;        // the vehicle's child whose rigid bodies ride along
}  // namespace

void Vehicle::bind(engine::ClassBinder<Vehicle>& b) {
    b.field("speedofvehicle", &Vehicle::speedofvehicle).unit("seconds").doc("length of the drive-off");
    b.field("speedwheel", &Vehicle::speedwheel).unit("seconds").doc("length of one wheel turn");
    b.field("Chracter", &Vehicle::Chracter).doc("the character; its first child carries the animator");
    b.field("jumpspeed", &Vehicle::jumpspeed).doc("a jump speed the scenes carry (nothing reads it)");

    b.op("charanimations", &Vehicle::charanimations).doc("plays the character's celebration");
    b.op("Myendvehicleanim", &Vehicle::Myendvehicleanim).doc("drives the vehicle off to the left with its load frozen in place");
    b.op("sadanimation", &Vehicle::sadanimation).doc("makes the character walk away sadly");
}

void Vehicle::start() { invokeRepeating("charanimations", 0, kIdleChoiceSeconds); }

// A draw of 0 has no case and sets no trigger, so on some turns the character simply carries on
// with what it is doing.
void Vehicle::charanimations() {
    switch (engine().random().range(0, 5)) {
        case 1: trigger("idle2"); break;
        case 2: trigger("idle3"); break;
        case 3: trigger("dance1"); break;
        case 4: trigger("dance2"); break;
        default: break;
    }
}

void Vehicle::Myendvehicleanim() {
    if (auto* own = getComponent<engine::Animator>()) own->setEnabled(false);
    if (soundmanager_PopCorn* sounds = soundmanager_PopCorn::Instance_.get()) sounds->playvehicleoutsound();
    engine::GameObject& self = gameObject();
    engine::tween::moveTo(self, kDriveOffPosition, speedofvehicle, engine::Ease::OutBounce);
    // The left test has to come first, since the right one already reaches into the wheel group. A
    // vehicle with fewer children drives off without turning a wheel.
    if (self.childCount() > kWheelGroup && self.child(kWheelGroup)->childCount() > kWheel)
        engine::tween::localRotateTo(*self.child(kWheelGroup)->child(kWheel), kWheelEndRotation, speedwheel,
                                     engine::Ease::OutBounce);
    cancelInvoke("charanimations");
    // Only a draw of 1 gives "rotate"; the other draws give "gangamstyle".
    trigger(engine().random().range(0, 3) == 1 ? "rotate" : "gangamstyle");
    freezeLoad();
}

void Vehicle::sadanimation() {
    cancelInvoke("charanimations");
    trigger("sadwalk");
}

// Returns null when the character is unset, has no child, or has no animator on its first child;
// trigger then does nothing.
engine::Animator* Vehicle::characterAnimator() const {
    const engine::GameObject* character = Chracter.get();
    if (!character || character->childCount() == 0) return nullptr;
    return character->child(0)->getComponent<engine::Animator>();
}

void Vehicle::trigger(const char* name) const {
    if (engine::Animator* animator = characterAnimator()) animator->setTrigger(name);
}

// Freezes the bodies found below the load at this moment. A piece added afterwards keeps its own
// constraints, so pouring should have ended by then.
void Vehicle::freezeLoad() {
    engine::GameObject& self = gameObject();
    if (self.childCount() <= kLoad) return;
    for (auto* body : self.child(kLoad)->getComponentsInChildren<engine::Rigidbody>(true))
        body->constraints = engine::RigidbodyConstraints::FreezeAll;
}

}  // namespace games::popcorn
