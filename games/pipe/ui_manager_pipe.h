#pragma once
// Shows the one panel that belongs to the game state: menu, game or game over.

#include "shell/singleton_pipe.h"

namespace games::pipe {

class UIManagerPipe : public shell::SingletonPipe<UIManagerPipe> {
public:
    engine::Handle<engine::GameObject> gamePanel;
    engine::Handle<engine::GameObject> gameOverPanel;
    engine::Handle<engine::GameObject> menuPanel;

    static void bind(engine::ClassBinder<UIManagerPipe>& b);

    // Run on every change of the game manager's state.
    void SetPanels();
};

}  // namespace games::pipe
