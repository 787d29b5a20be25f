// The skin shop: one entry per skin record with its price and lock, the marker on the stored
// choice, buying at the exact price (and the coins stored at once), owned and pre-unlocked
// skins selected without paying.
#include "games/pipe/shop_item.h"
#include "games/pipe/shop_manager.h"
#include "platform/ui/rect_transform.h"
#include "shell/keys.h"
#include "tests/games/pipe/pipe_fixture.h"

namespace keys = shell::keys;
using namespace pipe_test;
using games::pipe::ShopItem;

namespace {

// Runs the shop inside a small pipe scene. SetUp adds an entry template and a shop object to the
// fixture's scene text, so both are in place before a test calls start(), whose callback fills the
// settings store. Tests then press entries through HandleButtonPress and compare three places that
// must agree: the stored keys, the manager's coinPurse and the entry under which the selector
// hangs. The selector is a single object moved from parent to parent, so its parent tells which
// skin is marked.
struct Shop : PipeFixture {
    void SetUp() override {
        PipeFixture::SetUp();
        write("templates/entry.tpl", R"(
object "Entry" {
    RectTransform { }
    ShopItem { priceText = @Entry/Price  iconImage = @Entry/Icon  locker = @Entry/Lock }
    object "Price" { Text { } }
    object "Icon" { Image { } }
    object "Lock" { }
})");
        // The selector begins stretched, offset by (5, 5) and scaled by 2. Those values differ
        // from what the first test expects after marking, so a marker that was only given a new
        // parent would fail there.
        extraObjects = R"(
object "Shop UI" {
    Canvas { }
    object "Shop" {
        ShopManager { itemPrefab = "templates/entry.tpl"  contentTransform = @"Shop UI/Shop/Content"  selector = @"Shop UI/Shop/Selector" }
        object "Content" { RectTransform { } }
        object "Selector" {
            scale = (2, 2, 2)
            RectTransform { anchorMin = (0, 0)  anchorMax = (1, 1)  anchoredPosition = (5, 5) }
        }
    }
})";
    }
    engine::GameObject* entry(int index) { return engine().find("Shop UI/Shop/Content")->child(index); }
    ShopItem& item(int index) { return *entry(index)->getComponent<ShopItem>(); }
    bool locked(int index) { return entry(index)->findChild("Lock")->activeSelf(); }
    engine::RectTransform& selector() { return *games::pipe::ShopManager::Instance()->selector; }
    engine::GameObject* marked() { return selector().gameObject().parent(); }
};

}  // namespace

TEST_F(Shop, ListsEverySkinAndMarksTheFirstWhenNothingIsStored) {
    start();
    ASSERT_EQ(engine().find("Shop UI/Shop/Content")->childCount(), 2);
    EXPECT_EQ(item(0).Item().name, "pipe_1");
    EXPECT_EQ(item(1).Item().name, "pipe_2");
    EXPECT_EQ(entry(1)->findChild("Price")->getComponent<engine::Text>()->text(), "300");
    EXPECT_FALSE(locked(0)) << "pre-unlocked";
    EXPECT_TRUE(locked(1));
    EXPECT_EQ(store().GetString(keys::skin_selected, ""), "pipe_1") << "stored at once";
    EXPECT_EQ(marked(), entry(0));
    EXPECT_EQ(selector().anchorMin, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(selector().anchorMax, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(selector().anchoredPosition, (engine::Vec2{0, 0}));
    EXPECT_EQ(selector().transform().localScale(), (engine::Vec3{1, 1, 1}));
}

TEST_F(Shop, TheStoredChoiceIsMarkedAndAnUnknownOneMarksNothing) {
    start([](engine::SettingsStore& s) { s.SetString(keys::skin_selected, "pipe_2"); });
    EXPECT_EQ(marked(), entry(1));
    // This start replaces the first one. The unknown name must stay in the store rather than give
    // way to the default, and the selector keeps the parent it has in the scene.
    start([](engine::SettingsStore& s) { s.SetString(keys::skin_selected, "pipe_7"); });
    EXPECT_EQ(marked(), engine().find("Shop UI/Shop"));
    EXPECT_EQ(engine().find("Shop UI/Shop/Content")->childCount(), 2) << "the list is still built";
    EXPECT_EQ(store().GetString(keys::skin_selected, ""), "pipe_7");
}

// The lowered coin count is stored at the purchase: a level lost or left afterwards cannot
// hand the coins back while the skin stays unlocked.
TEST_F(Shop, BuyingAtTheExactPriceUnlocksSelectsAndKeepsThePayment) {
    // Exactly the price of pipe_2: 300 - 300 leaves 0, so the comparison has to accept equality.
    start([](engine::SettingsStore& s) { s.SetInt(keys::TotalCoins, 300); });
    item(1).HandleButtonPress();
    EXPECT_EQ(manager().coinPurse, 0);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store().GetInt(keys::TotalCoins, -1), 0);
    EXPECT_EQ(store().GetInt(keys::skinUnlocked("pipe_2"), 0), 1);
    EXPECT_FALSE(locked(1));
    EXPECT_EQ(store().GetString(keys::skin_selected, ""), "pipe_2");
    EXPECT_EQ(marked(), entry(1));

    play();
    manager().GameOver(false);
    manager().Onretry();
    frames(2);
    EXPECT_EQ(manager().coinPurse, 0) << "the coins do not come back";
    EXPECT_FALSE(locked(1)) << "and the skin stays unlocked";
    play();
    // The win brings the stored total from 0 to 100. Had the payment come back on the way, the
    // total would be 400.
    manager().GameOver(true);
    EXPECT_EQ(store().GetInt(keys::TotalCoins, 0), 100);
}

TEST_F(Shop, TooFewCoinsBuyNothing) {
    // One coin below the price of 300, the nearest amount that must be refused.
    start([](engine::SettingsStore& s) { s.SetInt(keys::TotalCoins, 299); });
    item(1).HandleButtonPress();
    EXPECT_EQ(manager().coinPurse, 299);
    EXPECT_FALSE(store().HasKey(keys::skinUnlocked("pipe_2")));
    EXPECT_TRUE(locked(1));
    EXPECT_EQ(marked(), entry(0));
}

TEST_F(Shop, OwnedSkinsAreSelectedWithoutPaying) {
    // 1000 coins would cover the price of 300, so an unchanged purse shows that ownership is
    // looked at before payment.
    start([](engine::SettingsStore& s) {
        s.SetInt(keys::TotalCoins, 1000);
        s.SetInt(keys::skinUnlocked("pipe_2"), 1);
    });
    // The first press moves the marker away from pipe_1, which is marked by default. Without it
    // the final checks would already hold before pipe_1 was pressed.
    item(1).HandleButtonPress();
    item(0).HandleButtonPress();
    EXPECT_EQ(manager().coinPurse, 1000);
    EXPECT_EQ(store().GetString(keys::skin_selected, ""), "pipe_1");
    EXPECT_FALSE(store().HasKey(keys::skinUnlocked("pipe_1"))) << "a pre-unlocked skin needs no key";
    EXPECT_EQ(marked(), entry(0));
}
