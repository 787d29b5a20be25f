// The mark check of the level flow: covered marks start the progress bar about two seconds later.
#include "games/popcorn/ingame_ui.h"
#include "games/popcorn/ticks.h"
#include "platform/ui/image.h"

namespace games::popcorn {

namespace {
constexpr float kTestDelay = 1.0f;

bool firstChildShown(const engine::Handle<engine::GameObject>& indicator) {
    const engine::GameObject* o = indicator.get();
    return o && o->childCount() > 0 && o->child(0)->activeInHierarchy();
}
}  // namespace

void IngameUi::levelcomplete() {
    ticks.clear();
    for (Ticks* mark : Ticks::active(engine())) ticks.emplace_back(mark);
    if (ticks.size() < 3) return;
    for (size_t k = 0; k < 3; ++k)
        if (!ticks[k] || ticks[k]->tick != 1) return;
    invoke("levelcompletetest", kTestDelay);
}

void IngameUi::levelcompletetest() {
    if (firstChildShown(Tick1) && firstChildShown(tick2) && firstChildShown(tick3)) {
        startfill = true;
        return;
    }
    startfill = false;
    if (engine::UiImage* bar = fillimage.get()) bar->setFillAmount(0);
}

}  // namespace games::popcorn
