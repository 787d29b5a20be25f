#pragma once
// The balloon toy: every child of its object is one balloon with a sprite renderer. The press
// board (OnClickButtons) pops them; after each pop Check decides whether they come back, and
// two seconds later Enable brings every child back in one colour picked from the first four.

#include <memory>
#include <vector>

#include "games/squeeze/balloon_board.h"

namespace games::toys {

class Balloongame : public games::squeeze::BalloonBoard {
public:
    static constexpr float kRestoreDelay = 2;
    static constexpr int kColourChoices = 4;

    // particle and pop: see BalloonBoard. `instance` (BalloonBoard::instance) is set on the
    // first frame.
    std::vector<std::shared_ptr<engine::Sprite>> ballons;  // balloon colours, at least four
    bool enable = false;                                   // the last restore decision
    int k = 0;                                             // colour of the last restore

    static void bind(engine::ClassBinder<Balloongame>& b);

    void start() override;

    // The balloons come back once every child Check examines (all but the last) has been
    // popped: a restore while some are still up would undo the player's pops.
    void Check() override;
    void Enable();
};

}  // namespace games::toys
