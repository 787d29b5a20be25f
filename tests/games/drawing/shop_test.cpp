// The spiro shop: what its start shows, purchases at and below the price, the notice that hides
// after 2 s, the spiro choice and the shop's buttons.
#include "games/drawing/gun_selection.h"
#include "platform/ui/text.h"
#include "shell/keys.h"
#include "tests/games/drawing/drawing_fixture.h"

namespace {

using drawing_testing::DrawingTest;
namespace keys = shell::keys;

// Each price label sits inside its own tag, so tests can tell a colour that was owned already
// (label hidden, tag shown) from one just bought (whole tag hidden).
const char* kShopScene = R"(
object "Shop" {
    GunSelection {
        GunPrice = 50
        Loading = @UI/Loading
        NotEnoughCoins = @UI/NotEnough
        Successfull = @UI/Done
        CashText = @UI/Cash
        PriceText = [@UI/Tag0/Price, @UI/Tag1/Price, @UI/Tag2/Price]
        Spiros = [@UI/Spiro0, @UI/Spiro1, @UI/Spiro2]
    }
}
object "UI" {
    object "Loading" { active = false }
    object "NotEnough" { active = false }
    object "Done" { active = false }
    object "Cash" { Text { } }
    object "Tag0" { object "Price" { Text { } } }
    object "Tag1" { object "Price" { Text { } } }
    object "Tag2" { object "Price" { Text { } } }
    object "Spiro0" { }
    object "Spiro1" { active = false }
    object "Spiro2" { active = false }
}
)";

// Tests store balance and ownership first, then open the shop and call its methods directly.
// Effects are read from the settings and from which objects are active.
class Shop : public DrawingTest {
protected:
    void SetUp() override { makeSession(); }
    // Boot comes first so that the home button, which opens scene 0, leads somewhere other than
    // the shop itself.
    void makeSession() { build({{"Boot", ""}, {"Shop", kShopScene}}); }
    void start() {
        open("Shop");
        frames(1);
        shop = component<games::drawing::GunSelection>("Shop");
        ASSERT_NE(shop, nullptr);
    }
    // Looks at the object's own flag, not at its parents, so a label can count as shown inside a
    // hidden tag.
    bool shown(const std::string& path) { return object(path)->activeSelf(); }
    // A missing key reads as -1, which keeps "never stored" apart from a stored 0.
    int key(const std::string& k) { return store().GetInt(k, -1); }

    games::drawing::GunSelection* shop = nullptr;
};

TEST_F(Shop, StartOwnsColourZeroShowsTheBalanceAndSelectsTheCurrentColour) {
    store().SetInt(keys::Cash, 80);
    store().SetInt(keys::currentcolor, 2);
    start();
    EXPECT_EQ(key(keys::gun(0)), 1);
    EXPECT_EQ(component<engine::Text>("UI/Cash")->text(), "80");
    EXPECT_EQ(shop->GunNumber, 2);
    EXPECT_TRUE(shown("UI/Tag2/Price")) << "not owned: its price shows";

    shop->SelectGun(0);
    EXPECT_FALSE(shown("UI/Tag0/Price")) << "owned: no price";
    EXPECT_TRUE(shown("UI/Tag0"));
    EXPECT_EQ(shop->GunNumber, 0);
}

TEST_F(Shop, PurchasesNeedABalanceOfAtLeastThePrice) {
    struct Case {
        const char* name;
        int cash;
        bool ownedBefore;
        bool bought;
        int cashAfter;
    };
    // With a price of 50, a balance of 50 buys and leaves 0, while 49 is refused and stays 49. An
    // owned colour is chosen again without payment, so 10 is enough and stays 10.
    for (const Case& c : {Case{"exact balance", 50, false, true, 0}, Case{"one short", 49, false, false, 49},
                          Case{"owned already", 10, true, false, 10}}) {
        SCOPED_TRACE(c.name);
        makeSession();
        store().SetInt(keys::Cash, c.cash);
        if (c.ownedBefore) store().SetInt(keys::gun(1), 1);
        start();
        shop->BuyGun(1);
        EXPECT_EQ(shop->GunNumber, 1);
        EXPECT_EQ(key(keys::Cash), c.cashAfter);
        // A refused purchase leaves both keys unwritten, although GunNumber has already moved to
        // the colour that was tried.
        EXPECT_EQ(key(keys::gun(1)), c.bought || c.ownedBefore ? 1 : -1);
        EXPECT_EQ(key(keys::currentcolor), c.bought || c.ownedBefore ? 1 : -1);
        EXPECT_EQ(shown("UI/Tag1"), !c.bought) << "a bought colour's tag goes";
        EXPECT_EQ(shown("UI/Done"), c.bought);
        EXPECT_EQ(shown("UI/NotEnough"), !c.bought && !c.ownedBefore);
        EXPECT_EQ(component<engine::Text>("UI/Cash")->text(), std::to_string(c.cashAfter));
    }
}

TEST_F(Shop, TheNotEnoughNoticeHidesAfterTwoSeconds) {
    start();
    // No cash was ever stored, which counts as less than the price. The refusal must not write a
    // balance either, as the last check shows.
    shop->BuyGun(2);
    ASSERT_TRUE(shown("UI/NotEnough"));
    seconds(1.9f);
    EXPECT_TRUE(shown("UI/NotEnough"));
    // Brings the total to 2.05 s, just past the two seconds.
    seconds(0.15f);
    EXPECT_FALSE(shown("UI/NotEnough"));
    EXPECT_EQ(key(keys::Cash), -1) << "nothing stored";
}

TEST_F(Shop, ChoosingASpiroShowsItAloneAndStoresItAtOnce) {
    start();
    shop->BuySpiro(2);
    EXPECT_EQ(key(keys::currentspiro), 2);
    EXPECT_FALSE(shown("UI/Spiro0"));
    EXPECT_FALSE(shown("UI/Spiro1"));
    EXPECT_TRUE(shown("UI/Spiro2"));

    engine::LogCapture log;
    // The scene has spiros 0 to 2, so 3 is the first number out of range. It has to be turned down
    // before anything is hidden or stored.
    shop->BuySpiro(3);
    EXPECT_TRUE(log.contains("there is no spiro 3", engine::LogLevel::Error));
    EXPECT_EQ(key(keys::currentspiro), 2);
    EXPECT_TRUE(shown("UI/Spiro2"));
}

TEST_F(Shop, PlayShowsTheLoadingScreenAndHomeOpensTheFirstScene) {
    start();
    shop->StartGame();
    EXPECT_TRUE(shown("UI/Loading"));
    shop->MainMenu();
    frames(1);
    EXPECT_EQ(engine().scenes().activeIndex(), 0);
}

TEST_F(Shop, AColourWithoutAPriceLabelIsAnErrorAndNotACrash) {
    store().SetInt(keys::currentcolor, 9);
    engine::LogCapture log;
    start();
    // The error already comes from the start, which selects the stored colour 9 while there are
    // labels for 0 to 2.
    EXPECT_TRUE(log.contains("colour 9 has no price label", engine::LogLevel::Error));
    store().SetInt(keys::Cash, 50);
    shop->BuyGun(9);  // bought: the label is missing, the purchase is not
    EXPECT_EQ(key(keys::gun(9)), 1);
    EXPECT_EQ(key(keys::Cash), 0);
}

}  // namespace
