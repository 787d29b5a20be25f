#pragma once
// The pipe level's game states, and which panel each shows.

#include <cstdint>
#include <utility>

#include "platform/core/reflection.h"

namespace games::pipe {

enum class GameState : std::int32_t {
    Menu = 0,     // the menu panel
    Waiting = 1,  // the menu panel; no operation enters it
    Game = 2,     // the game panel; the cutter takes input
    GameOver = 3  // the game-over panel
};

}  // namespace games::pipe

template <>
struct engine::EnumNames<games::pipe::GameState> {
    static constexpr std::pair<const char*, games::pipe::GameState> values[] = {
        {"Menu", games::pipe::GameState::Menu},
        {"Waiting", games::pipe::GameState::Waiting},
        {"Game", games::pipe::GameState::Game},
        {"GameOver", games::pipe::GameState::GameOver},
    };
};
