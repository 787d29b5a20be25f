/*
 * Runs a timed lift. start finds the bar by name and hides its panel; a trigger entry raises
 * moveUp and StartTimer, and update then drains the timer and moves the object. Arrival clears
 * both flags and refills the timer, so a later entry can start another lift. Running out sets
 * LevelFAil, which the following update answers with a single failLater sequence that ends in
 * levelfail.
 */
#include "games/toys/break_script.h"

#include "games/rope/game_ui.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace games::toys {

namespace {

// Searches shown and hidden objects alike: the bar's panel may start hidden.
engine::GameObject* findByName(const engine::GameObject& from, const std::string& name) {
    // A destroyed object is passed over together with everything below it.
    if (from.destroyed()) return nullptr;
    // The walk is read-only, but callers change what it finds, hence the cast. A parent is tested
    // before its children, so the outermost match on a branch wins.
    if (from.name() == name) return const_cast<engine::GameObject*>(&from);
    for (const auto& child : from.children())
        if (engine::GameObject* found = findByName(*child, name)) return found;
    return nullptr;
}

engine::GameObject* findByName(const engine::Engine& e, const std::string& name) {
    for (const auto& root : e.roots())
        if (engine::GameObject* found = findByName(*root, name)) return found;
    return nullptr;
}

// Looked up at each use and not cached; callers must handle null, which is already logged here.
rope::GameUIRopUnroll* ropeInterface(const engine::Engine& e) {
    auto* ui = e.findObjectOfType<rope::GameUIRopUnroll>(true);
    if (!ui) engine::logError("BreakScript: no GameUIRopUnroll in the scene for the fail panels");
    return ui;
}

}  // namespace

void BreakScript::bind(engine::ClassBinder<BreakScript>& b) {
    b.field("moveUp", &BreakScript::moveUp)
        .doc("the toy is rising towards movePos")
        .field("movePos", &BreakScript::movePos)
        .doc("the object the toy rises towards")
        .field("Speed", &BreakScript::Speed)
        .unit("metres per second")
        .doc("rising speed")
        .field("Mesh", &BreakScript::Mesh)
        .doc("the toy's renderer, red while lifting")
        .field("mat", &BreakScript::mat)
        .doc("the toy's material, whose colour comes back on arrival")
        .field("timer", &BreakScript::timer)
        .unit("seconds")
        .doc("time left on the countdown")
        .field("ResetTime", &BreakScript::ResetTime)
        .unit("seconds")
        .doc("the countdown's full length")
        .field("StartTimer", &BreakScript::StartTimer)
        .doc("the countdown runs")
        .field("Timer", &BreakScript::Timer)
        .doc("a countdown label the scenes carry (nothing writes it)")
        .field("CautionDisplay", &BreakScript::CautionDisplay)
        .doc("the countdown bar (\"SliderBox\"), found on the first frame")
        .field("SliderPanel", &BreakScript::SliderPanel)
        .doc("the countdown bar's panel (its parent), found on the first frame")
        .field("SliderColor", &BreakScript::SliderColor)
        .doc("a bar colour the scenes carry (nothing reads it)")
        .field("FadeToRedAmount", &BreakScript::FadeToRedAmount)
        .doc("a fade amount the scenes carry (nothing reads it)")
        .field("FadingSpedd", &BreakScript::FadingSpedd)
        .doc("a fade speed the scenes carry (nothing reads it)")
        .field("CollsPos", &BreakScript::CollsPos)
        .doc("a position the scenes carry (nothing reads it)")
        .field("LevelFAil", &BreakScript::LevelFAil)
        .doc("the countdown ran out and the level failed");
    b.op("levelfail", &BreakScript::levelfail).doc("shows the fail panel of the scene's rope game interface");
}

void BreakScript::start() {
    engine::GameObject* bar = findByName(engine(), kBarName);
    if (!bar) engine::logError("BreakScript: no object named '", kBarName, "' for the countdown bar");
    // A bar without an image still has its panel shown and hidden; only the fill and colour
    // changes are skipped.
    CautionDisplay = bar ? bar->getComponent<engine::UiImage>() : nullptr;
    // The starting value of timer becomes the full length, so it has to be copied before a
    // countdown lowers it.
    ResetTime = timer;
    SliderPanel = bar ? bar->parent() : nullptr;
    showPanel(false);
}

// Whatever collider enters sets this off. An entry during a lift does not refill the timer.
void BreakScript::onTriggerEnter(engine::Collider&) {
    engine::logInfo("MoveUp");
    moveUp = true;
    if (Mesh) Mesh->material().setColor(engine::Color::red());
    StartTimer = true;
    showPanel(true);
}

void BreakScript::update() {
    const float dt = engine().time().deltaTime;
    // Drawn before this frame's time is taken off: 3 seconds left of 4 fills 0.75. A full length
    // of 0 or less gives an empty bar and avoids the division.
    if (CautionDisplay) CautionDisplay->setFillAmount(ResetTime > 0 ? timer / ResetTime : 0);
    if (StartTimer) {
        // LevelFAil is set further down, so the sequence starts one update after that; failShown_
        // keeps later updates from starting it again.
        if (LevelFAil && !failShown_) {
            failShown_ = true;
            startSequence(failLater());
        }
        if (timer < kLastSecond) colourBar(engine::Color::red());
        // Testing before subtracting lets the timer end below zero: 0.01 less a frame of 0.02
        // leaves -0.01, and the next update takes the fail branch.
        if (timer >= 0) {
            timer -= dt;
        } else {
            // Cleared before the movement block below, so the toy does not rise in the frame in
            // which it fails.
            moveUp = false;
            LevelFAil = true;
            // A body that is no longer kinematic is moved by physics, which lets the toy drop.
            if (auto* body = getComponent<engine::Rigidbody>()) body->setKinematic(false);
        }
    }
    if (moveUp && movePos) {
        // Read anew each frame, so the toy follows a target that moves; arrival is measured after
        // this frame's step.
        const engine::Vec3 target = movePos->transform().position();
        transform().moveTowards(target, Speed * dt);
        if ((transform().position() - target).length() < kArrivalDistance) {
            showPanel(false);
            colourBar(engine::Color::green());
            // The countdown has to stop along with the rise: left running, it would drain the
            // refilled timer and fail the level after arrival.
            StartTimer = false;
            moveUp = false;
            timer = ResetTime;
            // The colour is only read from mat and written to the renderer's material; without mat
            // the toy stays red.
            if (Mesh && mat) Mesh->material().setColor(mat->color());
        }
    }
}

engine::Sequence BreakScript::failLater() {
    co_await engine::Seconds(kFailPanelsDelay);
    // With no interface found the panels are skipped, but levelfail is still scheduled and looks
    // for it again.
    if (rope::GameUIRopUnroll* ui = ropeInterface(engine())) {
        if (ui->ingame) ui->ingame->setActive(false);
        if (ui->slidepanel) ui->slidepanel->setActive(false);
    }
    invoke("levelfail", kFailPanelDelay);
}

void BreakScript::levelfail() {
    if (rope::GameUIRopUnroll* ui = ropeInterface(engine()))
        if (ui->levelfail) ui->levelfail->setActive(true);
}

void BreakScript::showPanel(bool shown) {
    if (SliderPanel) SliderPanel->setActive(shown);
}

void BreakScript::colourBar(const engine::Color& colour) {
    if (CautionDisplay) CautionDisplay->color = colour;
}

}  // namespace games::toys
