/*
 * Draws one entry at random: it first collects the indices that qualify, then picks among them, so
 * gaps do not skew the odds.
 */
#include "ads/promo_choice.h"

namespace ads {

int choosePromoEntry(engine::Random& random, const std::vector<PromoSprite>& pictures,
                     const std::vector<std::string>& storePages) {
    std::vector<int> candidates;
    // Pictures A, none, C with two store pages leave just index 0: entry 1 has no picture and
    // entry 2 no page.
    for (size_t k = 0; k < pictures.size() && k < storePages.size(); ++k)
        if (pictures[k]) candidates.push_back(static_cast<int>(k));
    if (candidates.empty()) return -1;
    return candidates[static_cast<size_t>(random.range(0, static_cast<int>(candidates.size())))];
}

}  // namespace ads
