#pragma once
// Which promoted game a page or an icon shows: any entry that has both a picture and a store
// page, every one of them equally likely.

#include <string>
#include <vector>

#include "ads/promo_picture.h"
#include "platform/core/random.h"

namespace ads {

// The index of the chosen entry, or -1 when no entry has both.
int choosePromoEntry(engine::Random& random, const std::vector<PromoSprite>& pictures,
                     const std::vector<std::string>& storePages);

}  // namespace ads
