#pragma once
// Scene helper of the pop toys scene: shows one toy and its page of controls at a time, picked
// by the tab buttons, so that a swipe meant for the corn does not also press a bubble.

#include <vector>

#include "platform/core/engine.h"

namespace games::squeeze {

class ToyShelf : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> toys;
    std::vector<engine::Handle<engine::GameObject>> pages;  // paired by index with toys
    int shown = 0;                                          // index of the toy shown

    static void bind(engine::ClassBinder<ToyShelf>& b);

    void start() override;
    // Shows toy `index` and its page and hides the others; an index outside the list is refused.
    void Show(int index);
};

}  // namespace games::squeeze
