// Which entry a page or an icon shows: any entry with a picture and a store page, the last one
// included.
#include "ads/promo_choice.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/render/sprite.h"

namespace ads::test {
namespace {

// Checks which entries choosePromoEntry can return for lists of pictures and store pages that may
// differ in length. Each case draws many times from a seeded generator and compares the set of
// results with the exact set expected.
PromoSprite picture() { return std::make_shared<engine::Sprite>(); }

TEST(PromoChoice, EveryEntryWithAPictureAndAStorePageCanBeChosen) {
    struct Case {
        const char* what;
        std::vector<bool> hasPicture;
        // Store pages belong to the first entries: with 3 pictures and 2 pages, entry 2 has none
        // and must never come up.
        int storePages;
        std::set<int> chosen;
    };
    const std::vector<Case> cases = {
        {"three entries, the last included", {true, true, true}, 3, {0, 1, 2}},
        {"one entry", {true}, 1, {0}},
        {"entries without a picture are skipped", {false, true, false, true}, 4, {1, 3}},
        {"entries past the store pages are skipped", {true, true, true}, 2, {0, 1}},
        {"nothing to show", {false, false}, 2, {-1}},
        {"no entries", {}, 0, {-1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PromoSprite> pictures;
        for (bool has : c.hasPicture) pictures.push_back(has ? picture() : nullptr);
        std::vector<std::string> storePages(static_cast<size_t>(c.storePages), "https://store.example/x");
        engine::Random random(7);
        std::set<int> seen;
        // 200 draws make it practically certain that each eligible entry comes up, and the fixed
        // seed makes the outcome repeatable. The result -1 stands for nothing to choose.
        for (int i = 0; i < 200; ++i) seen.insert(choosePromoEntry(random, pictures, storePages));
        EXPECT_EQ(seen, c.chosen);
    }
}

}  // namespace
}  // namespace ads::test
