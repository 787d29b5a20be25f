#pragma once
// One touchable item of the press board, told apart by its object's name:
//   "1", "4", "Cylinder001"          lamp buttons: toggle, with `light` shown while on
//   "Object005", "b1" .. "b4"        toggles
//   "b5"                             plays its animator's state "b5"
//   a name containing "Ballon"       pops: hides it, bursts, and asks the balloon board to Check
//   a name containing "Butter"       takes the balloon board's popped picture
// Toggles play (on) or rewind (off) the object's tween animation; every item but a balloon then
// plays its own sound, and every item a light haptic impact. Names are tested in that order.

#include "platform/core/engine.h"

namespace games::squeeze {

class OnClickButtons : public engine::Component {
public:
    static constexpr const char* kMainCamera = "Main Camera";
    static constexpr const char* kB5State = "b5";

    engine::Handle<engine::GameObject> light;  // shown while a lamp button is on
    engine::Vec3 postion;                      // where the balloon last popped
    bool on = false;

    static void bind(engine::ClassBinder<OnClickButtons>& b);

    // A press on the item's collider.
    void onPointerDown() override;
    // Bound to an interface button: acts only for butterflies.
    void buttonclick();
    // The interface's pointer events on the item: down logs and acts for butterflies, up does
    // nothing.
    void OnPointerDown();
    void OnPointerUp() {}

private:
    void toggle(bool withLight);
    void playB5();
    void popBalloon();
    void takePoppedPicture();
};

}  // namespace games::squeeze
