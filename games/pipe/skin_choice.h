#pragma once
// Which skin's props the track places this level, from the stored choice.

#include <optional>
#include <string>

#include "games/pipe/shop_item_data.h"

namespace games::pipe {

// `selected` names a skin record, or is "pipe_0_random": then one of the unlocked records is
// drawn (the random record itself stands for the draw and is never drawn). A choice that cannot
// be used (no readable record by that name, a record without a prop template, nothing unlocked
// to draw from) falls back to "pipe_1" with a warning. Empty, with an error line, only when
// "pipe_1" itself cannot be used. `reader` gives the assets, the random numbers and the store.
std::optional<ShopItemData> chooseTrackSkin(const engine::Component& reader, const std::string& selected);

}  // namespace games::pipe
