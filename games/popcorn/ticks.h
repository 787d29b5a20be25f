#pragma once
// One of the three marks inside the container. While a piece tagged "PopCorn" touches the
// mark's trigger volume, `tick` is 1 and the matching screen indicator shows; every touch step
// and every departure asks the level flow to check the marks one second later.

#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace games::popcorn {

class IngameUi;

class Ticks : public engine::Component {
public:
    engine::Handle<IngameUi> IGU;  // set in the scene; the checks go through IngameUi::instance
    int tick = 0;                  // 1 while a piece touches the mark, 0 after one leaves
    // The three screen indicators; each has a first child shown while its mark is covered.
    engine::Handle<engine::GameObject> tick1;
    engine::Handle<engine::GameObject> tick2;
    engine::Handle<engine::GameObject> tick3;

    static void bind(engine::ClassBinder<Ticks>& b);

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // The enabled marks of active objects in `engine`, in the order they were enabled. The level
    // flow gathers the marks many times a second; a registry spares a walk over every piece.
    static std::vector<Ticks*> active(const engine::Engine& engine);

private:
    // The indicator object of the same number as this mark's name, or null for other names.
    engine::GameObject* indicator() const;
    void showIndicator(bool shown) const;
    void askForCheck();
};

}  // namespace games::popcorn
