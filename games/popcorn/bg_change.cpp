/*
 * Picks one picture at random from a list and puts it on the background image once, at the start.
 */
#include "games/popcorn/bg_change.h"

#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"

namespace games::popcorn {

void BGChange::bind(engine::ClassBinder<BGChange>& b) {
    b.field("BGiMG", &BGChange::BGiMG).doc("the background image the picture is shown on");
    b.field("tags", &BGChange::tags).doc("the background pictures to choose from");
}

void BGChange::start() {
    engine::UiImage* background = BGiMG.get();
    if (!background || tags.empty()) return;
    // Needs range to leave out its upper bound: three pictures give index 0, 1 or 2.
    background->sprite = tags[static_cast<size_t>(engine().random().range(0, static_cast<int>(tags.size())))];
}

}  // namespace games::popcorn
