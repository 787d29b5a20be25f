/*
 * Chooses a reaction to a press from the name of the object. A press on the collider goes through
 * onPointerDown(), which tests every kind of name; the interface handlers buttonclick() and
 * OnPointerDown(), the latter differing from it only in its capital letter, react for butterflies
 * alone. Balloons and butterflies look up the shared BalloonBoard on each press and log a warning
 * if there is none.
 */
#include "games/squeeze/on_click_buttons.h"

#include <initializer_list>
#include <string>

#include "games/squeeze/balloon_board.h"
#include "games/squeeze/toy_feedback.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"

namespace games::squeeze {

namespace {

// Compares whole names, case included: "b1" matches but "b10" does not.
bool nameIsOneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}
// Matches anywhere in the name, so numbered copies such as "Ballon (3)" count too.
bool nameContains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }
bool isButterfly(const engine::GameObject& o) { return nameContains(o.name(), "Butter"); }

}  // namespace

void OnClickButtons::bind(engine::ClassBinder<OnClickButtons>& b) {
    b.field("light", &OnClickButtons::light)
        .doc("shown while a lamp button is on")
        .field("postion", &OnClickButtons::postion)
        .doc("where the balloon last popped")
        .field("on", &OnClickButtons::on)
        .doc("the pointer is held");
    b.op("buttonclick", &OnClickButtons::buttonclick)
        .doc("bound to an interface button: acts only for butterflies")
        .op("OnPointerDown", &OnClickButtons::OnPointerDown)
        .doc("acts for butterflies on a pointer press")
        .op("OnPointerUp", &OnClickButtons::OnPointerUp)
        .doc("does nothing; kept for the interface's pointer-up event");
}

// The first match wins, so a name holding both "Ballon" and "Butter" pops. A name that fits no
// branch does nothing, without sound or haptic.
void OnClickButtons::onPointerDown() {
    const std::string& name = gameObject().name();
    if (nameIsOneOf(name, {"1", "4", "Cylinder001"})) {
        toggle(true);
    } else if (nameIsOneOf(name, {"Object005", "b1", "b2", "b3", "b4"})) {
        toggle(false);
    } else if (name == kB5State) {
        playB5();
    } else if (nameContains(name, "Ballon")) {
        popBalloon();
    } else if (isButterfly(gameObject())) {
        takePoppedPicture();
    }
}

void OnClickButtons::buttonclick() {
    if (isButterfly(gameObject())) takePoppedPicture();
}

void OnClickButtons::OnPointerDown() {
    engine::logInfo(gameObject().name(), " Was Clicked.");
    if (isButterfly(gameObject())) takePoppedPicture();
}

void OnClickButtons::toggle(bool withLight) {
    auto* tweenAnimation = getComponent<engine::TweenAnimation>();
    // Flipped first, as the light and the tween both follow the new state: the first press from
    // off shows the light and restarts the tween, the second hides it and rewinds.
    on = !on;
    if (withLight && light) light->setActive(on);
    if (tweenAnimation) {
        if (on) tweenAnimation->restart();
        else tweenAnimation->rewind();
    }
    playOwnSound(gameObject());
    lightImpact(*this);
}

void OnClickButtons::playB5() {
    on = false;
    if (auto* animator = getComponent<engine::Animator>()) animator->play(kB5State, 0);
    playOwnSound(gameObject());
    lightImpact(*this);
}

void OnClickButtons::popBalloon() {
    gameObject().setActive(false);
    postion = transform().position();
    // The sound comes from the camera's object, as the balloon's own has just been deactivated.
    if (engine::GameObject* camera = engine().find(kMainCamera)) playOwnSound(*camera);
    lightImpact(*this);
    BalloonBoard* board = BalloonBoard::instance.get();
    if (!board) {
        engine::logWarning("OnClickButtons: '", gameObject().name(), "' popped with no balloon board in the scene");
        return;
    }
    if (board->particle) engine::instantiate(engine(), board->particle, postion, engine::Quat::identity());
    // Runs last, when this balloon is already inactive and its burst has been created.
    board->Check();
}

void OnClickButtons::takePoppedPicture() {
    BalloonBoard* board = BalloonBoard::instance.get();
    if (!board) {
        engine::logWarning("OnClickButtons: butterfly '", gameObject().name(), "' has no balloon board to take a picture from");
    } else if (auto* sprite = getComponent<engine::SpriteRenderer>()) {
        // An object with both components changes only its sprite renderer; the image is the
        // fallback. Sound and haptic follow even when no picture was taken.
        sprite->sprite = board->pop;
    } else if (auto* image = getComponent<engine::UiImage>()) {
        image->sprite = board->pop;
    }
    playOwnSound(gameObject());
    lightImpact(*this);
}

}  // namespace games::squeeze
