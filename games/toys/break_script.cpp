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
    if (from.destroyed()) return nullptr;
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

rope::GameUIRopUnroll* ropeInterface(const engine::Engine& e) {
    auto* ui = e.findObjectOfType<rope::GameUIRopUnroll>(true);
    if (!ui) engine::logError("BreakScript: no GameUIRopUnroll in the scene for the fail panels");
    return ui;
}

}  // namespace

void BreakScript::bind(engine::ClassBinder<BreakScript>& b) {
    b.field("moveUp", &BreakScript::moveUp)
        .field("movePos", &BreakScript::movePos)
        .field("Speed", &BreakScript::Speed)
        .field("Mesh", &BreakScript::Mesh)
        .field("mat", &BreakScript::mat)
        .field("timer", &BreakScript::timer)
        .field("ResetTime", &BreakScript::ResetTime)
        .field("StartTimer", &BreakScript::StartTimer)
        .field("Timer", &BreakScript::Timer)
        .field("CautionDisplay", &BreakScript::CautionDisplay)
        .field("SliderPanel", &BreakScript::SliderPanel)
        .field("SliderColor", &BreakScript::SliderColor)
        .field("FadeToRedAmount", &BreakScript::FadeToRedAmount)
        .field("FadingSpedd", &BreakScript::FadingSpedd)
        .field("CollsPos", &BreakScript::CollsPos)
        .field("LevelFAil", &BreakScript::LevelFAil);
    b.op("levelfail", &BreakScript::levelfail);
}

void BreakScript::start() {
    engine::GameObject* bar = findByName(engine(), kBarName);
    if (!bar) engine::logError("BreakScript: no object named '", kBarName, "' for the countdown bar");
    CautionDisplay = bar ? bar->getComponent<engine::UiImage>() : nullptr;
    ResetTime = timer;
    SliderPanel = bar ? bar->parent() : nullptr;
    showPanel(false);
}

void BreakScript::onTriggerEnter(engine::Collider&) {
    engine::logInfo("MoveUp");
    moveUp = true;
    if (Mesh) Mesh->material().setColor(engine::Color::red());
    StartTimer = true;
    showPanel(true);
}

void BreakScript::update() {
    const float dt = engine().time().deltaTime;
    if (CautionDisplay) CautionDisplay->setFillAmount(ResetTime > 0 ? timer / ResetTime : 0);
    if (StartTimer) {
        if (LevelFAil && !failShown_) {
            failShown_ = true;
            startSequence(failLater());
        }
        if (timer < kLastSecond) colourBar(engine::Color::red());
        if (timer >= 0) {
            timer -= dt;
        } else {
            moveUp = false;
            LevelFAil = true;
            if (auto* body = getComponent<engine::Rigidbody>()) body->setKinematic(false);
        }
    }
    if (moveUp && movePos) {
        const engine::Vec3 target = movePos->transform().position();
        transform().moveTowards(target, Speed * dt);
        if ((transform().position() - target).length() < kArrivalDistance) {
            showPanel(false);
            colourBar(engine::Color::green());
            StartTimer = false;
            moveUp = false;
            timer = ResetTime;
            if (Mesh && mat) Mesh->material().setColor(mat->color());
        }
    }
}

engine::Sequence BreakScript::failLater() {
    co_await engine::Seconds(kFailPanelsDelay);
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
