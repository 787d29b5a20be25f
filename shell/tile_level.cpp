/*
 * Rebuilds the label on enable rather than on start, so a counter that changed while the tile was
 * hidden is read again.
 */
#include "shell/tile_level.h"

#include "platform/ui/text.h"
#include "shell/settings_access.h"

namespace shell {

void TileLevel::bind(engine::ClassBinder<TileLevel>& b) {
    b.field("key", &TileLevel::key).doc("settings key of the game's level counter; empty leaves the label as the scene wrote it");
}

void TileLevel::onEnable() {
    if (key.empty()) return;
    // A stored 4 gives "Level 4"; an object without a Text is skipped silently.
    if (auto* text = getComponent<engine::Text>()) text->setText("Level " + std::to_string(readInt(*this, key, 1)));
}

}  // namespace shell
