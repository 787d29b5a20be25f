/*
 * Switches the three pipe panels on or off to match the game manager's state. SetPanels reads that
 * state afresh on each call and keeps none of its own, so running it twice does no harm.
 */
#include "games/pipe/ui_manager_pipe.h"

#include "games/pipe/game_manager_pipe.h"

namespace games::pipe {

void UIManagerPipe::bind(engine::ClassBinder<UIManagerPipe>& b) {
    b.field("gamePanel", &UIManagerPipe::gamePanel)
        .doc("the in-game panel")
        .field("gameOverPanel", &UIManagerPipe::gameOverPanel)
        .doc("the game-over panel")
        .field("menuPanel", &UIManagerPipe::menuPanel)
        .doc("the menu panel");
    b.op("SetPanels", &UIManagerPipe::SetPanels).doc("shows the panel of the game manager's state; run on every change of it");
}

void UIManagerPipe::SetPanels() {
    auto* manager = GameManagerPipe::Instance();
    // With no manager there is no state to go by, and the panels stay as they are.
    if (!manager) return;
    const GameState state = manager->CurrentGameState();
    auto show = [](const engine::Handle<engine::GameObject>& panel, bool shown) {
        if (panel) panel->setActive(shown);
    };
    show(gamePanel, state == GameState::Game);
    show(gameOverPanel, state == GameState::GameOver);
    // Waiting shares the menu panel, so going from Menu to Waiting changes nothing on screen.
    show(menuPanel, state == GameState::Menu || state == GameState::Waiting);
}

}  // namespace games::pipe
