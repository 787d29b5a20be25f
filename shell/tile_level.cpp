#include "shell/tile_level.h"

#include "platform/ui/text.h"
#include "shell/settings_access.h"

namespace shell {

void TileLevel::bind(engine::ClassBinder<TileLevel>& b) { b.field("key", &TileLevel::key); }

void TileLevel::onEnable() {
    if (key.empty()) return;
    if (auto* text = getComponent<engine::Text>()) text->setText("Level " + std::to_string(readInt(*this, key, 1)));
}

}  // namespace shell
