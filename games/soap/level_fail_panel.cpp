#include "games/soap/level_fail_panel.h"

#include "shell/keys.h"
#include "shell/settings_access.h"

namespace games::soap {

void LevelFailsoapcutting::bind(engine::ClassBinder<LevelFailsoapcutting>& b) {
    b.field("mytag", &LevelFailsoapcutting::mytag);
    b.field("mysmiley", &LevelFailsoapcutting::mysmiley);
    b.field("tags", &LevelFailsoapcutting::tags);
    b.field("smileys", &LevelFailsoapcutting::smileys);
    b.op("AdsFail", &LevelFailsoapcutting::AdsFail);
}

void LevelFailsoapcutting::start() {
    if (engine::UiImage* image = mytag.get(); image && !tags.empty()) {
        const int pick = engine().random().range(0, static_cast<int>(tags.size()));
        image->sprite = tags[static_cast<size_t>(pick)];
        image->setNativeSize();
    }
    AdsFail();
}

void LevelFailsoapcutting::AdsFail() {
    const std::string key = shell::keys::LevelFailads;
    shell::writeInt(*this, key, shell::readInt(*this, key, 0) + 1);
    if (shell::readInt(*this, key, 0) >= kFailAdsWrap) shell::writeInt(*this, key, 0);
}

}  // namespace games::soap
