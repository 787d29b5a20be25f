/*
 * Keeps one entry of two parallel lists active and switches the others off. The index set in the
 * scene goes through the same Show as later calls, so it meets the same range check.
 */
#include "games/squeeze/toy_shelf.h"

#include "platform/core/log.h"

namespace games::squeeze {

void ToyShelf::bind(engine::ClassBinder<ToyShelf>& b) {
    b.field("toys", &ToyShelf::toys)
        .doc("the toys, one shown at a time")
        .field("pages", &ToyShelf::pages)
        .doc("the toys' control pages, paired by index with toys")
        .field("shown", &ToyShelf::shown)
        .doc("index of the toy shown");
    b.op("Show", &ToyShelf::Show)
        .doc("shows toy `index` and its page and hides the others; an index outside the list is refused");
}

void ToyShelf::start() { Show(shown); }

void ToyShelf::Show(int index) {
    // A refusal leaves the shown index and every object as they were; an empty toys list refuses
    // every index.
    if (index < 0 || index >= static_cast<int>(toys.size())) {
        engine::logError("ToyShelf: no toy ", index, " (", toys.size(), " toys)");
        return;
    }
    shown = index;
    const auto showOnly = [index](const std::vector<engine::Handle<engine::GameObject>>& objects) {
        // Each list is walked by its own length, so a shorter pages list just leaves some toys
        // without a page.
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i]) objects[i]->setActive(static_cast<int>(i) == index);
    };
    showOnly(toys);
    showOnly(pages);
}

}  // namespace games::squeeze
