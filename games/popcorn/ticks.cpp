/*
 * Turns trigger contacts of popcorn pieces into a covered or uncovered state per mark. A contact
 * updates the mark's number first, then its screen indicator, and then schedules a delayed check
 * on the level flow. Separately, marks enter a process-wide list when enabled and leave it when
 * disabled, and the level flow can ask for those of its own engine.
 */
#include "games/popcorn/ticks.h"

#include <algorithm>

#include "games/popcorn/ingame_ui.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace games::popcorn {

namespace {
// Marks currently enabled on active objects, across every engine of the process.
std::vector<Ticks*>& registry() {
    static std::vector<Ticks*> marks;
    return marks;
}
constexpr float kCheckDelay = 1.0f;
}  // namespace

void Ticks::bind(engine::ClassBinder<Ticks>& b) {
    b.field("IGU", &Ticks::IGU).doc("the level flow the checks are reported to");
    b.field("tick", &Ticks::tick).doc("1 while a piece touches the mark, 0 after one leaves");
    b.field("tick1", &Ticks::tick1).doc("screen indicator of the first mark; its first child shows while the mark is covered");
    b.field("tick2", &Ticks::tick2).doc("screen indicator of the second mark");
    b.field("tick3", &Ticks::tick3).doc("screen indicator of the third mark");
}

void Ticks::start() { tick = 0; }

void Ticks::onEnable() { registry().push_back(this); }

// The list holds plain pointers, so a mark has to be taken out before it is destroyed.
void Ticks::onDisable() { std::erase(registry(), this); }

// Returns a copy, so marks enabled or disabled later do not change a list already handed out. The
// pointers in it are not owned by the caller.
std::vector<Ticks*> Ticks::active(const engine::Engine& engine) {
    std::vector<Ticks*> out;
    for (Ticks* mark : registry())
        if (&mark->engine() == &engine) out.push_back(mark);
    return out;
}

void Ticks::onTriggerStay(engine::Collider& other) {
    if (!other.gameObject().compareTag("PopCorn")) return;
    tick = 1;
    showIndicator(true);
    askForCheck();
}

// One departing piece clears the mark even if others still touch it; the next stay call for a
// remaining piece sets it to 1 again.
void Ticks::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("PopCorn")) return;
    tick = 0;
    showIndicator(false);
    askForCheck();
}

// All three indicators are fields of each mark, and the object's exact name picks one: an object
// named "tick2" uses the second. Renaming the object therefore leaves it without an indicator.
engine::GameObject* Ticks::indicator() const {
    const std::string& name = gameObject().name();
    if (name == "tick1") return tick1.get();
    if (name == "tick2") return tick2.get();
    if (name == "tick3") return tick3.get();
    return nullptr;
}

void Ticks::showIndicator(bool shown) const {
    engine::GameObject* target = indicator();
    if (target && target->childCount() > 0) target->child(0)->setActive(shown);
}

void Ticks::askForCheck() {
    if (IngameUi* ui = IngameUi::instance.get()) ui->invoke("levelcomplete", kCheckDelay);
}

}  // namespace games::popcorn
