// The promotion of the shipped main menu, fed the sample feed, played with the pointer.
#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "ads/menu_ad_page.h"
#include "ads/show_in_game_icon.h"
#include "app/runner/runner.h"
#include "platform/services/browser.h"
#include "platform/ui/rect_transform.h"
#include "tests/ads/feed_server.h"
#include "tests/support/session_support.h"

namespace ads::test {
namespace {

// Starts a headless game session on the shipped content and plays the main menu's promotion by
// pointer against a loopback feed server. The order matters: the session opens, the feed address
// is set on the persistent manager, and only then does the game run on to the menu, whose reader
// uses that address. After that the promotion object is looked up, which tap() needs to find its
// parts. Taps on the page and on the icon are checked through the addresses the browser service
// was asked to open.
struct PromoOnTheMenu {
    PromoOnTheMenu() {
        app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR, "", engine::LogLevel::Error);
        options.network = "lan";
        session = std::make_unique<app::GameSession>(options);
    }
    engine::Engine& engine() { return session->engine(); }
    // Steps the game until the condition holds and returns false once the real time is up, so a
    // download that never ends fails the test instead of hanging it.
    bool runUntil(const std::function<bool()>& done, double seconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            session->step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    // Presses and releases the pointer over the middle of an object of the promotion.
    void tap(const std::string& path) {
        engine::GameObject* o = promotion->findChild(path);
        // Leaves tap() only, not the calling test; the test goes on to its own checks.
        ASSERT_NE(o, nullptr) << path;
        engine::Vec2 at = o->getComponent<engine::RectTransform>()->screenRect().center();
        session->input().pointerDown(at);
        // The press and the release each get a step of their own, so the game sees them in
        // separate frames, as with a real tap.
        session->step();
        session->input().pointerUp(at);
        session->step();
    }

    // Declared before the session and so destroyed after it: the server is still there while the
    // game shuts down.
    FeedServer server;
    std::unique_ptr<app::GameSession> session;
    engine::GameObject* promotion = nullptr;
};

TEST(PromoTemplate, OnTheMainMenuThePageAndTheIconOpenStorePages) {
    PromoOnTheMenu m;
    ASSERT_TRUE(m.session->open());
    // The feed address is the persistent promo manager's, set before the menu's reader starts.
    std::string feed;
    ASSERT_TRUE(m.server.sampleFile("feed.xml", feed));
    m.server.put("/feed.xml", feed);
    ASSERT_TRUE(AdManager::instance);
    AdManager::instance->AllCommonUrl = m.server.url("/feed.xml");
    ASSERT_TRUE(m.session->runUntilScene("MainMenu", 30));
    m.promotion = m.engine().find("Promotion");
    ASSERT_NE(m.promotion, nullptr) << "the shipped menu carries the promotion";

    // The page shows itself once the feed and a picture have arrived, so being active is the sign
    // that it can be tapped.
    ASSERT_TRUE(m.runUntil([&] { return MenuAdPage::instance && MenuAdPage::instance->gameObject().activeSelf(); }));
    MenuAdPage& page = *MenuAdPage::instance.get();
    EXPECT_NE(page.MenuAdImg->sprite, nullptr);
    auto& browser = *m.engine().service<engine::Browser>();
    m.tap("PromoCanvas/PromoPage/Picture");
    // A count of exactly one shows that the tap opened one page, not several.
    ASSERT_EQ(browser.requested().size(), 1u);
    EXPECT_EQ(browser.requested().back(), page.url);
    m.tap("PromoCanvas/PromoPage/Close");
    EXPECT_FALSE(page.gameObject().activeSelf());

    // The icon was enabled before the icons had arrived: it shows once enabled again.
    auto* icon = m.engine().findObjectOfType<ShowInGameIcon>(true);
    ASSERT_TRUE(AdManager::instance->IconLoaded);
    EXPECT_FALSE(icon->gameObject().activeSelf());
    icon->gameObject().setActive(true);
    EXPECT_EQ(icon->thisimage->sprite, icon->loadedsprite);
    m.tap("PromoCanvas/PromoIcon");
    // One request from the page and one from the icon; closing the page must not have added
    // another.
    ASSERT_EQ(browser.requested().size(), 2u);
    EXPECT_EQ(browser.requested().back(), icon->loadedlink);
}

}  // namespace
}  // namespace ads::test
