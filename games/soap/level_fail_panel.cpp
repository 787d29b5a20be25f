/*
 * Picks a word picture once, when the panel starts, and then moves the advert counter on. The two
 * steps are independent: without an image or tags the picture is skipped, but the failure is still
 * counted.
 */
#include "games/soap/level_fail_panel.h"

#include "shell/keys.h"
#include "shell/settings_access.h"

namespace games::soap {

void LevelFailsoapcutting::bind(engine::ClassBinder<LevelFailsoapcutting>& b) {
    b.field("mytag", &LevelFailsoapcutting::mytag).doc("the image showing a sad word, drawn at random from tags");
    b.field("mysmiley", &LevelFailsoapcutting::mysmiley).doc("the image for the sad smiley (nothing sets a picture on it)");
    b.field("tags", &LevelFailsoapcutting::tags).doc("sad words to choose from");
    b.field("smileys", &LevelFailsoapcutting::smileys).doc("sad smileys the scenes carry (nothing reads them)");
    b.op("AdsFail", &LevelFailsoapcutting::AdsFail).doc("counts a failed level towards the advert cycle");
}

void LevelFailsoapcutting::start() {
    if (engine::UiImage* image = mytag.get(); image && !tags.empty()) {
        // The draw indexes tags directly, so it relies on range leaving out its upper bound: four
        // tags give 0 to 3.
        const int pick = engine().random().range(0, static_cast<int>(tags.size()));
        image->sprite = tags[static_cast<size_t>(pick)];
        image->setNativeSize();
    }
    AdsFail();
}

void LevelFailsoapcutting::AdsFail() {
    const std::string key = shell::keys::LevelFailads;
    // The stored count runs from 0 to 3: the fourth failure makes 4, meets the limit and stores 0.
    shell::writeInt(*this, key, shell::readInt(*this, key, 0) + 1);
    if (shell::readInt(*this, key, 0) >= kFailAdsWrap) shell::writeInt(*this, key, 0);
}

}  // namespace games::soap
